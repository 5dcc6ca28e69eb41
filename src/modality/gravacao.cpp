/*
 * Builds the insert, update and delete text of one table from a column list, then ties a query to
 * the update object that holds them.
 */
#include "src/modality/gravacao.h"

namespace quira::modality {

void PreparaGravacao(db::TUpdateSQL &update, const QString &tabela, const QStringList &colunas, const QString &chave,
                     const std::function<QString(const QString &coluna)> &valor)
{
    QStringList valores, atribuicoes;
    for (const QString &c : colunas) {
        // What the callback returns goes into both statements as SQL text, so it may be an
        // expression; an empty result falls back to the parameter named after the column.
        QString v = valor ? valor(c) : QString();
        if (v.isEmpty())
            v = u':' + c;
        valores << v;
        atribuicoes << c + QStringLiteral(" = ") + v;
    }
    // Both %1 take the key: for ID the clause ends in "ID = :OLD_ID".
    const QString onde = QStringLiteral(" WHERE %1 = :OLD_%1").arg(chave);
    update.InsertSQL.SetText(QStringLiteral("INSERT INTO ") + tabela + QStringLiteral(" (") + colunas.join(QStringLiteral(", "))
                             + QStringLiteral(") VALUES (") + valores.join(QStringLiteral(", ")) + u')');
    update.ModifySQL.SetText(QStringLiteral("UPDATE ") + tabela + QStringLiteral(" SET ")
                             + atribuicoes.join(QStringLiteral(", ")) + onde);
    update.DeleteSQL.SetText(QStringLiteral("DELETE FROM ") + tabela + onde);
}

void PreparaConsultaGravada(db::TQuery &query, const QString &nome, const QString &sql, db::TUpdateSQL &update,
                            const QString &tabela, const QStringList &colunas, const QString &chave,
                            const std::function<QString(const QString &coluna)> &valor)
{
    PreparaGravacao(update, tabela, colunas, chave, valor);
    query.Name = nome;
    query.SetDatabaseName(QStringLiteral("Data_Base"));
    query.SQL.SetText(sql);
    // The query is given the address of the caller's object, so update must live as long as the
    // query uses it.
    query.UpdateObject = &update;
    query.SetCachedUpdates(true);
}

} // namespace quira::modality
