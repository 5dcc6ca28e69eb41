#include "src/payables/titulo_pagar_modalidade_destino.h"

#include "platform/db/dataset.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/rtl/abort.h"
#include "platform/rtl/currency.h"
#include "platform/vcl/dialogs.h"

#include <QStringList>
#include <optional>

namespace quira::payables {

// Named apart: the payables' units are compiled together.
namespace destino {

enum class Forma { Texto, Numero, Valor };

// What the refusal names: the destination proper, the parts a slip is paid by (Bradesco's
// PAG-FOR and Unibanco send them rather than the code), a tax's identifiers (whose tax is
// paid), and who pays it by what modality.
enum class Grupo { Destino, Boleto, Tributo, Pagador };

struct ColunaDestino {
    const char *nome;
    Forma forma;
    Grupo grupo;
};

// Every column a writer reads to direct the money. A number is compared without its
// leading zeros ("0350" is the agency 350, "01" the account kind 1), a text without the
// blanks around it and its case.
const ColunaDestino kDestino[] = {
    {"CODIGO_BANCO_FORNECEDOR", Forma::Numero, Grupo::Destino},
    {"CODIGO_AGENCIA_FORNECEDOR", Forma::Numero, Grupo::Destino},
    {"DIGITO_AGENCIA_FORNECEDOR", Forma::Texto, Grupo::Destino},
    {"CONTA_CORRENTE_FORNECEDOR", Forma::Numero, Grupo::Destino},
    {"DIGITO_CONTA_FORNECEDOR", Forma::Texto, Grupo::Destino},
    {"TIPO_CONTA", Forma::Numero, Grupo::Destino},
    {"TIPO_CHAVE", Forma::Numero, Grupo::Destino},
    {"CHAVE_PIX", Forma::Texto, Grupo::Destino},
    {"PIX_QRCODE", Forma::Texto, Grupo::Destino},
    {"CODIGO_BARRA_BOLETO", Forma::Texto, Grupo::Destino},
    {"LINHA_DIGITAVEL_BOLETO", Forma::Texto, Grupo::Destino},
    {"RAZAO_SOCIAL_FAVORECIDO", Forma::Texto, Grupo::Destino},
    {"TIPO_PESSOA_FAVORECIDO", Forma::Texto, Grupo::Destino},
    {"CNPJ_CPF_FAVORECIDO", Forma::Texto, Grupo::Destino},
    {"VALOR", Forma::Valor, Grupo::Destino},
    {"CAMPO_LIVRE", Forma::Texto, Grupo::Boleto},
    {"DIGITO_CODIGO_BARRA", Forma::Texto, Grupo::Boleto},
    {"NOSSO_NUMERO", Forma::Texto, Grupo::Boleto},
    {"CARTEIRA", Forma::Texto, Grupo::Boleto},
    {"FATOR_VENCIMENTO", Forma::Texto, Grupo::Boleto},
    {"VALOR_DOCUMENTO", Forma::Valor, Grupo::Boleto},
    {"TIPO_CONTRIBUINTE", Forma::Texto, Grupo::Tributo},
    {"ID_CONTRIBUINTE", Forma::Texto, Grupo::Tributo},
    {"CODIGO_RECEITA_TRIBUTO", Forma::Texto, Grupo::Tributo},
    {"NUMERO_REFERENCIA_TRIBUTO", Forma::Texto, Grupo::Tributo},
    {"CODIGO_DIVIDA_ATIVA", Forma::Texto, Grupo::Tributo},
    {"INSCRICAO_ESTADUAL", Forma::Texto, Grupo::Tributo},
    {"RENAVAM", Forma::Texto, Grupo::Tributo},
    {"NOVO_RENAVAM", Forma::Texto, Grupo::Tributo},
    {"PLACA", Forma::Texto, Grupo::Tributo},
    {"UNIDADE_FEDERATIVA", Forma::Texto, Grupo::Tributo},
    {"CODIGO_MUNICIPIO", Forma::Texto, Grupo::Tributo},
    {"ID_FGTS", Forma::Texto, Grupo::Tributo},
    {"CODIGO_BANCO", Forma::Numero, Grupo::Pagador},
    {"CODIGO_BANCO_MODALIDADE", Forma::Numero, Grupo::Pagador},
    {"MODALIDADE_PAGAMENTO", Forma::Texto, Grupo::Pagador},
};

// Each group as its refusal names it, in the table's order of groups.
const char *const kGrupos[] = {
    "O destino do pagamento (banco, agência, conta, tipo de conta, chave Pix, código de barras, favorecido e valor)",
    "O boleto (campo livre, dígito verificador, nosso número, carteira, fator de vencimento e valor do documento)",
    "O tributo (contribuinte, RENAVAM, placa, código da receita e referência)",
    "O banco pagador (conta pagadora e modalidade de pagamento)",
};

const QString kSqlTitulo =
    QStringLiteral("SELECT SITUACAO_APROVACAO FROM QUIRA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :titulo");
// The batches holding the row that the bank has not answered: an item that names no row
// pays by the one its title names.
const QString kSqlLote = QStringLiteral(
    "SELECT I.SEQUENCIAL_PAGAMENTO FROM QUIRA_FIN.ITEM_PAGAMENTO_ELETRONICO I"
    "  JOIN QUIRA_FIN.PAGAMENTO_ELETRONICO P ON P.SEQUENCIAL_PAGAMENTO = I.SEQUENCIAL_PAGAMENTO"
    "  JOIN QUIRA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = I.SEQUENCIAL_TITULO_PAGAR"
    " WHERE NVL(I.ID_TITULO_PAGAR_MODALIDADE, T.ID_TITULO_PAGAR_MODALIDADE) = :linha AND I.RETORNO IS NULL"
    " ORDER BY I.SEQUENCIAL_PAGAMENTO");

QString forma(const QVariant &valor, Forma f)
{
    if (valor.isNull() || !valor.isValid())
        return {};
    if (f == Forma::Valor)
        return QString::number(rtl::Currency::fromDouble(valor.toDouble()).cents(rtl::Rounding::HalfEven));
    QString texto = valor.toString().trimmed().toUpper();
    if (f == Forma::Numero)
        while (texto.startsWith(QLatin1Char('0')))
            texto.remove(0, 1);
    return texto;
}

[[noreturn]] void recusa(const QString &texto)
{
    vcl::MessageDlg(texto, vcl::MsgType::Error, vcl::mbOK);
    rtl::Abort();
}

// The batch that holds the stored row unanswered; 0 when none.
qint64 loteSemResposta(const QVariant &linha)
{
    db::TQuery q(QStringLiteral("Data_Base"));
    q.SQL.SetText(kSqlLote);
    q.ParamByName(QStringLiteral("linha"))->SetValue(linha);
    q.Open();
    return q.IsEmpty() ? 0 : q.Fields[0]->AsLargeInt();
}

void recusaNoLote(qint64 lote, const char *acao)
{
    recusa(QStringLiteral("Atenção! Esta modalidade de pagamento está no pagamento eletrônico %1, que o banco ainda não "
                          "respondeu: ela não pode ser %2 enquanto o banco não responder.")
               .arg(lote)
               .arg(QLatin1String(acao)));
}

// The stored title's approval: "A" approved, "V" stamped.
QString situacaoGuardada(const QVariant &titulo)
{
    db::TQuery q(QStringLiteral("Data_Base"));
    q.SQL.SetText(kSqlTitulo);
    q.ParamByName(QStringLiteral("titulo"))->SetValue(titulo);
    q.Open();
    return q.IsEmpty() ? QString() : q.Fields[0]->AsString();
}

// "Aprovado" or "Vistado" for a title whose approval holds its rows; empty for any other.
QString aprovacaoQueGuarda(const QVariant &titulo)
{
    const QString situacao = situacaoGuardada(titulo);
    if (situacao == QLatin1String("A"))
        return QStringLiteral("Aprovado");
    if (situacao == QLatin1String("V"))
        return QStringLiteral("Vistado");
    return {};
}

// Every refusal an approval gives a row, worded as the payee's rule.
[[noreturn]] void recusaAprovado(const QString &aprovacao, const char *oQue, const char *acao)
{
    recusa(QStringLiteral("Atenção! %1 não pode ser %2 com o Título %3, caso necessário desfaça o processo de aprovação!")
               .arg(QString::fromUtf8(oQue), QString::fromUtf8(acao), aprovacao));
}

void recusaSeAprovado(const QVariant &titulo, const char *oQue, const char *acao)
{
    if (const QString aprovacao = aprovacaoQueGuarda(titulo); !aprovacao.isEmpty())
        recusaAprovado(aprovacao, oQue, acao);
}

const char *const kModalidade = "A modalidade de pagamento";

QVariant tituloDaLinha(db::TDataSet &linha)
{
    return linha.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->Value();
}

// The first group a column of which moved: what is posted differs both from what the row
// holds and from what it showed when the edit began (a column the row leaves empty shows
// the supplier's register): taking the value shown, or clearing what the page does not
// use, moves no money anywhere. Nothing when none moved.
std::optional<Grupo> grupoQueMudou(db::TDataSet &linha)
{
    QStringList nomes;
    for (const ColunaDestino &c : kDestino)
        nomes << QLatin1String(c.nome);
    db::TQuery guardada(QStringLiteral("Data_Base"));
    guardada.SQL.SetText(QStringLiteral("SELECT %1 FROM QUIRA_FIN.TITULO_PAGAR_MODALIDADE"
                                        " WHERE ID_TITULO_PAGAR_MODALIDADE = :linha")
                             .arg(nomes.join(QStringLiteral(", "))));
    guardada.ParamByName(QStringLiteral("linha"))
        ->SetValue(linha.FieldByName(QStringLiteral("ID_TITULO_PAGAR_MODALIDADE"))->OldValue());
    guardada.Open();
    if (guardada.IsEmpty())
        return std::nullopt;
    for (const ColunaDestino &c : kDestino) {
        const db::TField *campo = linha.FindField(QLatin1String(c.nome));
        if (!campo)
            continue;
        const QString novo = forma(campo->Value(), c.forma);
        if (novo != forma(guardada.FieldByName(QLatin1String(c.nome))->Value(), c.forma)
            && novo != forma(campo->OldValue(), c.forma))
            return c.grupo;
    }
    return std::nullopt;
}

} // namespace destino

void GuardaInclusaoNoTitulo(const QVariant &titulo)
{
    destino::recusaSeAprovado(titulo, destino::kModalidade, "incluída");
}

void GuardaDestinoDaLinha(db::TDataSet &linha)
{
    // A row begun before the title was approved is not posted into the approval.
    if (linha.State() == db::dsInsert) {
        GuardaInclusaoNoTitulo(destino::tituloDaLinha(linha));
        return;
    }
    if (linha.State() != db::dsEdit)
        return;
    const QVariant chave = linha.FieldByName(QStringLiteral("ID_TITULO_PAGAR_MODALIDADE"))->OldValue();
    if (const qint64 lote = destino::loteSemResposta(chave))
        destino::recusaNoLote(lote, "alterada");
    const QString aprovacao = destino::aprovacaoQueGuarda(destino::tituloDaLinha(linha));
    if (aprovacao.isEmpty())
        return;
    if (const auto grupo = destino::grupoQueMudou(linha))
        destino::recusaAprovado(aprovacao, destino::kGrupos[int(*grupo)], "alterado");
}

void GuardaExclusaoDaLinha(db::TDataSet &linha)
{
    if (const qint64 lote =
            destino::loteSemResposta(linha.FieldByName(QStringLiteral("ID_TITULO_PAGAR_MODALIDADE"))->OldValue()))
        destino::recusaNoLote(lote, "excluída");
    destino::recusaSeAprovado(destino::tituloDaLinha(linha), destino::kModalidade, "excluída");
}

} // namespace quira::payables
