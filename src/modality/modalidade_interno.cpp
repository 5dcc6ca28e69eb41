/*
 * Holds the one meaning of an empty value that the screen's handlers work with, and builds on it
 * the change test, the bank-name lookup and the reading of whole numbers. Beside these, it runs
 * the global search form and moves the focus. The form is one shared object, so a search must
 * replace all that the one before it left there.
 */
#include "src/modality/modalidade_interno.h"

#include "platform/db/field.h"
#include "src/common/rotinas_globais.h"
#include "src/framework/pesquisa_global.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace quira::modality::interno {

QVariant pesquisa(const QString &sql, int coluna, bool porPalavra, const QList<QPair<QString, QVariant>> &parametros)
{
    framework::TF_PesquisaGlobal *f = framework::F_PesquisaGlobal;
    if (!f)
        return {};
    f->Query.Close();
    // The text goes in before the parameters, which are looked up by name in it.
    f->Query.SQL.SetText(sql);
    for (const auto &[nome, valor] : parametros)
        f->Query.ParamByName(nome)->SetValue(valor);
    f->ResultField = coluna;
    f->WordSearch = porPalavra;
    return f->Open();
}

QVariant nomeBanco(const QVariant &codigo)
{
    if (vazio(codigo))
        return {};
    return common::BuscaValor(QStringLiteral("QUIRA_FIN.BANCO"), QStringLiteral("NOME"), QStringLiteral("CODIGO_BANCO"),
                              {}, codigo);
}

void devolveFoco(QWidget *w)
{
    foca(w);
    QPointer<QWidget> guarda(w);
    QTimer::singleShot(0, w, [guarda] { foca(guarda); });
}

bool mudou(const QVariant &antes, const QVariant &agora)
{
    if (vazio(antes) || vazio(agora))
        return vazio(antes) != vazio(agora);
    // Numbers are compared by value, so "7" and "007" count as unchanged.
    bool a = false, b = false;
    const double x = antes.toString().toDouble(&a), y = agora.toString().toDouble(&b);
    if (a && b)
        return x != y;
    return antes.toString().trimmed() != agora.toString().trimmed();
}

void foca(QWidget *w)
{
    if (w && w->isEnabled() && w->isVisible())
        w->setFocus();
}

bool vazio(const QVariant &v) { return v.isNull() || v.toString().trimmed().isEmpty(); }

bool vazio(const db::TField *f) { return !f || vazio(f->Value()); }

int inteiro(const db::TField *f)
{
    if (vazio(f))
        return 0;
    bool ok = false;
    const double d = f->Value().toString().trimmed().toDouble(&ok);
    // The conversion drops decimals: "12.9" gives 12.
    return ok ? int(d) : 0;
}

} // namespace quira::modality::interno
