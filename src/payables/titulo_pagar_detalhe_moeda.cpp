// The money side of the title detail: the net and updated values, the symbol and rate
// of a currency, the exchange closing, the day's rate, the summary's captions and
// panels, and the payments no modality row covers.

#include "src/payables/titulo_pagar_detalhe.h"
#include "src/payables/historico_pagamento.h"
#include "src/payables/titulo_pagar_detalhe_sql.h"
#include "src/payables/valor_liquido.h"

#include "src/common/rotinas_globais.h"
#include "src/framework/cursor_preservado.h"

#include "platform/db/field.h"
#include "platform/rtl/clock.h"
#include "platform/vcl/controls.h"
#include "platform/vcl/db_controls.h"

namespace quira::payables {

namespace {

// A null field gives an invalid QDate, which keeps "no date" apart from a real day.
QDate dia(const db::TField *f) { return f->IsNull() ? QDate() : f->AsDate(); }

// Codes are compared as numbers, so 2 held as an integer matches "2" held as text. A null never
// matches, not even another null, so callers that negate the result treat a title without a
// currency as foreign unless they test for null first.
bool mesmoCodigo(const QVariant &a, const QVariant &b)
{
    return !a.isNull() && !b.isNull() && a.toDouble() == b.toDouble();
}

} // namespace

// Copies the title's fields into a plain structure and leaves the arithmetic to the free function
// ValorLiquido. Nothing is written here; Calcula_Valor_Liquido stores the result. "Today" is the
// workstation's date, unlike the rates below, which use the database's.
rtl::Currency TF_Titulo_Pagar_Detalhe::ValorLiquidoCalculado() const
{
    DadosValorLiquido d;
    d.baixado = !campo("DATA_BAIXA")->IsNull();
    d.valor = campo("VALOR")->AsCurrency();
    d.abatimento = campo("ABATIMENTO")->AsCurrency();
    d.multa = campo("MULTA")->AsCurrency();
    d.moraDiaria = campo("MORA_DIARIA")->AsCurrency();
    d.valorJuros = campo("VALOR_JUROS")->AsCurrency();
    d.desconto = campo("DESCONTO")->AsCurrency();
    d.descontoDiario = campo("DESCONTO_DIARIO")->AsCurrency();
    d.taxaBoleto = campo("TAXA_BOLETO")->AsCurrency();
    d.descTipoDesconto = campo("DESC_TIPO_DESCONTO")->AsString();
    d.dataDesconto = dia(campo("DATA_DESCONTO"));
    d.vencimentoOriginal = dia(campo("DATA_VENCIMENTO_ORIGINAL"));
    return quira::payables::ValorLiquido(d, rtl::Clock::workstationToday());
}

void TF_Titulo_Pagar_Detalhe::Calcula_Valor_Liquido()
{
    // Reopened before the state check, so the query follows the title while browsing too; the two
    // fields are written only while editing.
    reabrePorChave(Q_ValorAtualizado, "sequencial_titulo_pagar");
    if (!editando())
        return;
    campo("VALOR_ATUALIZADO")->SetValue(Q_ValorAtualizado.IsEmpty() ? QVariant(0.0) : Q_ValorAtualizado.Fields[0]->Value());
    campo("VALOR_LIQUIDO")->SetAsCurrency(ValorLiquidoCalculado());
}

// Gives an empty symbol when the code has no row in INDICE.
QString TF_Titulo_Pagar_Detalhe::CifraIndice(double codigo) const
{
    db::TQuery q(QStringLiteral("Data_Base"));
    q.SQL.SetText(QStringLiteral("SELECT CIFRA FROM QUIRA_FIN.INDICE WHERE CODIGO_INDICE = :CODIGO_MOEDA"));
    q.ParamByName(QStringLiteral("CODIGO_MOEDA"))->SetAsFloat(codigo);
    q.Open();
    return q.IsEmpty() ? QString() : q.Fields[0]->AsString();
}

double TF_Titulo_Pagar_Detalhe::CotacaoIndiceHoje(double codigo) const
{
    db::TQuery q(QStringLiteral("Data_Base"));
    q.SQL.SetText(QStringLiteral("SELECT QUIRA_FIN.VALOR_INDICE(:codigo, TRUNC(SYSDATE)) FROM DUAL"));
    q.ParamByName(QStringLiteral("codigo"))->SetAsFloat(codigo);
    q.Open();
    return q.IsEmpty() ? 1.0 : q.Fields[0]->AsFloat();
}

// The panel's visibility decides the data: once it is hidden, the closing date and value are
// emptied as well.
void TF_Titulo_Pagar_Detalhe::AtualizaFechamentoCambio()
{
    try {
        const QVariant nacional = common::ValorConfiguracao(QStringLiteral("MOEDA_NACIONAL"));
        db::TQuery existe(QStringLiteral("Data_Base"));
        existe.SQL.SetText(QStringLiteral("SELECT COUNT(*) FROM QUIRA.CONFIG_QUIRA"));
        existe.Open();
        // With no row in CONFIG_QUIRA the panel keeps the visibility it already had, and the test
        // below goes by that.
        if (existe.Fields[0]->AsInteger() > 0)
            pnlFechamentoCambio->setVisible(!mesmoCodigo(campo("CODIGO_INDICE")->Value(), nacional));
    } catch (const std::exception &) {
        pnlFechamentoCambio->setVisible(false);
    }
    // isHidden() looks at the panel's own flag. isVisible() would also be false while the form is
    // not on screen, and a foreign title would then lose its closing.
    if (!pnlFechamentoCambio->isHidden())
        return;
    // A national title keeps no exchange closing. An empty rate is stored as 0 already, so
    // only what would change the stored row puts the title into edit state.
    db::TField *data = campo("DATA_FECHAMENTO_CAMBIO");
    db::TField *valor = campo("VALOR_FECHAMENTO_CAMBIO");
    if (data->IsNull() && (valor->IsNull() || valor->AsFloat() == 0))
        return;
    editaSeNecessario();
    data->Clear();
    valor->SetAsFloat(0);
}

// The day's rate is shown only for a currency that is set and is neither the national one nor the
// first foreign one. With recalcula false only the visibility changes and COTACAO_DIA keeps its
// text.
void TF_Titulo_Pagar_Detalhe::atualizaCotacaoDia(bool recalcula)
{
    const QVariant indice = campo("CODIGO_INDICE")->Value();
    const bool mostra = !indice.isNull()
                        && !mesmoCodigo(indice, common::ValorConfiguracao(QStringLiteral("MOEDA_NACIONAL")))
                        && !mesmoCodigo(indice, common::ValorConfiguracao(QStringLiteral("MOEDA_ESTRANGEIRA1")));
    if (mostra && recalcula && editando()) {
        // The database builds the whole text, date and rate, from its own clock. The rate always
        // has three decimals and at least one digit before them: 0.5 becomes 0.500, with the
        // session's decimal separator.
        db::TQuery q(QStringLiteral("Data_Base"));
        q.SQL.SetText(QStringLiteral(
            "SELECT TO_CHAR(TRUNC(SYSDATE), 'DD/MM/YYYY') || ' - ' ||"
            " TO_CHAR(QUIRA_FIN.VALOR_INDICE(:indice, TRUNC(SYSDATE)), 'FM9990D000') FROM DUAL"));
        q.ParamByName(QStringLiteral("indice"))->SetValue(indice);
        q.Open();
        campo("COTACAO_DIA")->SetValue(q.Fields[0]->Value());
    }
    lblCotacaoDia->setVisible(mostra);
    CotacaoDia->setVisible(mostra);
}

// A null currency counts as foreign here. The symbol is looked up only for a foreign title; for a
// national one the label keeps its old text.
void TF_Titulo_Pagar_Detalhe::atualizaPaineisMoeda()
{
    const QVariant indice = campo("CODIGO_INDICE")->Value();
    const bool estrangeira = !mesmoCodigo(indice, common::ValorConfiguracao(QStringLiteral("MOEDA_NACIONAL")));
    AjustaPaineisMoeda(estrangeira);
    if (estrangeira)
        lbMoedaEstrangeira->setText(CifraIndice(indice.toDouble()));
}

// The captions are kept in m_legendas because they are applied from two places: here, and in
// Q_BaixaAfterOpen each time the payments are opened. They must be computed before the panels are
// adjusted, since the result says whether that is needed.
void TF_Titulo_Pagar_Detalhe::calculaLegendasResumo()
{
    *m_legendas = CalculaLegendasResumo(LeCifrasDoResumo(chave()), campo("CIFRA")->AsString());
    if (m_legendas->ajustaPaineis)
        atualizaPaineisMoeda();
    aplicaLegendasResumo();
}

void TF_Titulo_Pagar_Detalhe::Q_BaixaAfterOpen(db::TDataSet &dataSet)
{
    for (const char *nome : {"ACRESCIMOS", "DESCONTOS", "VALOR_LIQUIDO", "VALOR_BRUTO", "DESCONTO_DIARIO",
                             "VALOR_ABERTO", "VALOR_COTACAO"})
        dataSet.FieldByName(QLatin1String(nome))->DisplayFormat = QStringLiteral("##,###,##0.00");
    // Copied from VALOR_ABERTO, so it has to come after the loop that sets that format.
    dataSet.FieldByName(QStringLiteral("VALOR_LIQUIDADO"))->DisplayFormat =
        dataSet.FieldByName(QStringLiteral("VALOR_ABERTO"))->DisplayFormat;
    aplicaLegendasResumo();
}

// Works on the form's own Q_Baixa, not on a private query, so the query is left open with the
// filter in place. Code that needs the full list of payments afterwards has to set the SQL and
// open it again.
rtl::Currency TF_Titulo_Pagar_Detalhe::TotalPagoSemModalidade()
{
    Q_Baixa.Close();
    // Starts again from the unfiltered text each time, because the substitution below needs the
    // marker, which an earlier call has already replaced.
    Q_Baixa.SQL.SetText(sql_baixa.isEmpty() ? QString::fromUtf8(sql::Baixa) : sql_baixa);
    common::SubstituiNaSQL(Q_Baixa, QLatin1String(sql::MarcaFiltroBaixa),
                           QStringLiteral("AND pagamento_titulo.id_titulo_pagar_modalidade is null"));
    AbreBaixa(Q_Baixa, Q_Baixa.SQL.Text(), chave());
    if (Q_Baixa.IsEmpty())
        return {};
    framework::CursorPreservado cursor(Q_Baixa);
    rtl::Currency total;
    const db::TField *estorno = Q_Baixa.FieldByName(QStringLiteral("ESTORNO"));
    const db::TField *bruto = Q_Baixa.FieldByName(QStringLiteral("VALOR_BRUTO"));
    // A reversal counts against the total: payments of 100 and 40 plus a reversal of 40 give 100.
    // The field pointers are fetched once and read the current row at each step.
    for (Q_Baixa.First(); !Q_Baixa.Eof(); Q_Baixa.Next())
        total += estorno->AsInteger() != 0 ? -bruto->AsCurrency() : bruto->AsCurrency();
    return total;
}

} // namespace quira::payables
