// The title's payment-modality rows on the detail screen: their query and totals, what
// opening them does to the title's uncovered value, the defaults of a new row, and the
// buttons that open the modality screen on them. The checks before a row is posted are
// in titulo_pagar_modalidade_regras.cpp.

#include "src/payables/titulo_pagar_modalidade.h"

#include "src/payables/titulo_pagar_detalhe.h"
#include "src/payables/titulo_pagar_modalidade_destino.h"

#include "platform/db/field.h"
#include "platform/rtl/abort.h"
#include "platform/rtl/currency.h"
#include "platform/vcl/controls.h"
#include "platform/vcl/db_controls.h"
#include "platform/vcl/db_grid.h"
#include "src/common/check_cgc.h"
#include "src/common/check_cpf.h"
#include "src/common/rotinas_globais.h"
#include "src/modality/colunas_modalidade.h"
#include "src/modality/formatos_modalidade.h"
#include "src/modality/gravacao.h"
#include "src/modality/titulo_pagar_detalhe_modalidade.h"

#include <QHash>
#include <QLocale>

namespace quira::payables {

namespace {

// A row counts once: settled when any of its items came back paid, else rejected when
// its latest item came back rejected.
const char *const kLiquidada =
    "EXISTS (SELECT 1 FROM QUIRA_FIN.ITEM_PAGAMENTO_ELETRONICO I"
    " WHERE I.ID_TITULO_PAGAR_MODALIDADE = X.ID_TITULO_PAGAR_MODALIDADE AND I.RETORNO = 'O')";
// Settled is tested first, so a paid item outweighs a later rejection. Items R then O make the row
// settled, items O then R as well, and only a row with no O whose highest sequence is R is
// rejected. A latest item still without RETORNO leaves the row in neither sum: the comparison with
// NULL is not true.
const char *const kRejeitada =
    "NOT EXISTS (SELECT 1 FROM QUIRA_FIN.ITEM_PAGAMENTO_ELETRONICO I"
    " WHERE I.ID_TITULO_PAGAR_MODALIDADE = X.ID_TITULO_PAGAR_MODALIDADE AND I.RETORNO = 'O')"
    " AND (SELECT I.RETORNO FROM QUIRA_FIN.ITEM_PAGAMENTO_ELETRONICO I"
    " WHERE I.ID_TITULO_PAGAR_MODALIDADE = X.ID_TITULO_PAGAR_MODALIDADE"
    " AND I.SEQUENCIAL_ITEM_PAGAMENTO = (SELECT MAX(I2.SEQUENCIAL_ITEM_PAGAMENTO)"
    " FROM QUIRA_FIN.ITEM_PAGAMENTO_ELETRONICO I2"
    " WHERE I2.ID_TITULO_PAGAR_MODALIDADE = X.ID_TITULO_PAGAR_MODALIDADE)) = 'R'";

// Builds one scalar subselect to be set in a SELECT list. `titulo` is SQL text naming the outer
// query's column, not a value, and `condicao` must speak of the summed rows by the alias X, as the
// two conditions above do. NVL makes a title with no matching row count 0, so the subtractions
// made with these sums never turn NULL.
QString somaDasLinhas(const QString &titulo, const QString &condicao)
{
    return QStringLiteral("(SELECT NVL(SUM(X.VALOR), 0) FROM QUIRA_FIN.TITULO_PAGAR_MODALIDADE X"
                          " WHERE X.SEQUENCIAL_TITULO_PAGAR = %1%2)")
        .arg(titulo, condicao.isEmpty() ? QString() : QStringLiteral(" AND ") + condicao);
}

// The stored columns that fall back to the supplier's register, then to its first
// active account, when the row leaves them empty.
const QHash<QString, QString> &recuos()
{
    // NVL is nested in order of preference: the row's own value, then the supplier's register (F),
    // then the account (C). With the row empty, 237 in the register and 341 in the account, the
    // query shows 237. Each column falls back by itself. TO_CHAR brings the agency and account
    // sources to text, so NVL has no mixed types to convert. The person type and the Pix key have
    // no account to fall back to and stop at the register.
    static const QHash<QString, QString> r = {
        {"CODIGO_BANCO_FORNECEDOR", "NVL(M.CODIGO_BANCO_FORNECEDOR, NVL(F.CODIGO_BANCO, C.CODIGO_BANCO))"},
        {"CODIGO_AGENCIA_FORNECEDOR",
         "NVL(TO_CHAR(M.CODIGO_AGENCIA_FORNECEDOR), NVL(TO_CHAR(F.CODIGO_AGENCIA), TO_CHAR(C.AGENCIA)))"},
        {"DIGITO_AGENCIA_FORNECEDOR", "NVL(M.DIGITO_AGENCIA_FORNECEDOR, NVL(F.DIGITO_AGENCIA, C.DIGITO_AGENCIA))"},
        {"CONTA_CORRENTE_FORNECEDOR",
         "NVL(TO_CHAR(M.CONTA_CORRENTE_FORNECEDOR), NVL(TO_CHAR(F.CONTA_CORRENTE_FORNECEDOR), TO_CHAR(C.CONTA)))"},
        {"DIGITO_CONTA_FORNECEDOR", "NVL(M.DIGITO_CONTA_FORNECEDOR, NVL(F.DIGITO_CONTA_CORRENTE, C.DIGITO_CONTA))"},
        {"TIPO_PESSOA_FAVORECIDO", "NVL(M.TIPO_PESSOA_FAVORECIDO, F.TIPO_PESSOA)"},
        {"TIPO_CHAVE", "NVL(M.TIPO_CHAVE, F.TIPO_CHAVE)"},
        {"CHAVE_PIX", "NVL(M.CHAVE_PIX, F.CHAVE_PIX)"},
    };
    return r;
}


} // namespace

// The value goes through Currency first, so the half is judged on a decimal amount and not on a
// binary fraction: with two places 0.125 gives 0.12 and 0.375 gives 0.38. A negative `Casas`
// rounds to whole units, and more than 4 returns the Currency value without further rounding.
double ArredondaValor(int Casas, double Valor)
{
    const rtl::Currency v = rtl::Currency::fromDouble(Valor);
    return Casas > 4 ? v.toDouble() : v.rounded(std::max(Casas, 0), rtl::Rounding::HalfEven).toDouble();
}

namespace sql {

// Two levels are needed: the inner select settles each column with its fallback, and the outer one
// looks up bank names and layout by the settled codes. A row with no supplier bank of its own thus
// still shows the name of the bank it fell back to.
QString TituloModalidade()
{
    // Each expression is given back its column's own name, so the dataset's fields match the names
    // the update statements are prepared with, whether or not the column has a fallback.
    QStringList colunas;
    for (const QString &c : modality::ColunasModalidade())
        colunas << recuos().value(c, QStringLiteral("M.") + c) + u' ' + c;
    const QString titulo = QStringLiteral("M.SEQUENCIAL_TITULO_PAGAR");
    // The three sums are per title and come out the same on each row, so reading them from the
    // current row is enough. Both joins to F and C are outer ones, keeping a row whose title has
    // no supplier or account, and MIN picks a single active account so that the join cannot repeat
    // a modality row and double it on the grid.
    const QString linhas =
        QStringLiteral("SELECT ") + colunas.join(QStringLiteral(", "))
        + QStringLiteral(", ") + somaDasLinhas(titulo, QString::fromLatin1(kLiquidada)) + QStringLiteral(" VALOR_TOTAL_LIQUIDADO, ")
        + somaDasLinhas(titulo, QString::fromLatin1(kRejeitada)) + QStringLiteral(" VALOR_TOTAL_REJEITADO, ")
        + somaDasLinhas(titulo, {}) + QStringLiteral(" VALOR_TOTAL_LANCADO"
        "  FROM QUIRA_FIN.TITULO_PAGAR_MODALIDADE M"
        "  JOIN QUIRA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = M.SEQUENCIAL_TITULO_PAGAR"
        "  LEFT JOIN QUIRA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR"
        "  LEFT JOIN QUIRA_FIN.CONTA_CORRENTE_ENTIDADE C ON C.ID_CONTA_CORRENTE_ENTIDADE ="
        "       (SELECT MIN(C2.ID_CONTA_CORRENTE_ENTIDADE) FROM QUIRA_FIN.CONTA_CORRENTE_ENTIDADE C2"
        "         WHERE C2.ID_ENTIDADE = F.ID_ENTIDADE AND C2.ATIVA = 1)"
        " WHERE M.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR");
    // The typed line is cut in four blocks of 12: characters 1 to 12, 13 to 24, 25 to 36 and 37 to
    // 48. The final order by key keeps the rows in a fixed order each time they are reopened.
    return QStringLiteral(
               "SELECT L.*,"
               "       (SELECT B.NOME FROM QUIRA_FIN.BANCO B WHERE B.CODIGO_BANCO = L.CODIGO_BANCO_FORNECEDOR) BANCO_CREDITO,"
               "       (SELECT B.NOME FROM QUIRA_FIN.BANCO B WHERE B.CODIGO_BANCO = L.CODIGO_BANCO_MODALIDADE) BANCO_MODALIDADE,"
               "       (SELECT B.LEIAUTE_PAGFOR FROM QUIRA_FIN.BANCO B"
               "         WHERE B.CODIGO_BANCO = L.CODIGO_BANCO_MODALIDADE) LEIAUTE_PAGFOR,"
               "       (SELECT P.CODIGO FROM QUIRA_RH.PARAMETRO_PAGAMENTO_INSS P"
               "         WHERE P.ID_PARAMETRO_PAGAMENTO_INSS = L.ID_PARAMETRO_PAGAMENTO_INSS) CODIGO_PARAMETRO_PAG_INSS,"
               "       (SELECT SUBSTR(P.DESCRICAO, 1, 250) FROM QUIRA_RH.PARAMETRO_PAGAMENTO_INSS P"
               "         WHERE P.ID_PARAMETRO_PAGAMENTO_INSS = L.ID_PARAMETRO_PAGAMENTO_INSS) DESCRICAO_PARAMETRO_PAG_INSS,"
               "       SUBSTR(L.LINHA_DIGITAVEL_BOLETO, 1, 12) LINHA_DIGITAVEL_BLOCO1,"
               "       SUBSTR(L.LINHA_DIGITAVEL_BOLETO, 13, 12) LINHA_DIGITAVEL_BLOCO2,"
               "       SUBSTR(L.LINHA_DIGITAVEL_BOLETO, 25, 12) LINHA_DIGITAVEL_BLOCO3,"
               "       SUBSTR(L.LINHA_DIGITAVEL_BOLETO, 37, 12) LINHA_DIGITAVEL_BLOCO4"
               "  FROM (")
        + linhas + QStringLiteral(") L ORDER BY L.ID_TITULO_PAGAR_MODALIDADE");
}

} // namespace sql

namespace {
// VALOR_TOTAL is all rows less the rejected ones, and VALOR_MODALIDADE_BAIXADA the rows that a
// PAGAMENTO_TITULO names. With rows of 500, 300 and 100, the last rejected and the 300 paid, they
// are 800 and 300. The select runs over the title's rows, so it returns the same pair once per row
// and nothing for a title without rows.
QString totalModalidade()
{
    const QString titulo = QStringLiteral("M.SEQUENCIAL_TITULO_PAGAR");
    return QStringLiteral("SELECT ") + somaDasLinhas(titulo, {}) + QStringLiteral(" - ")
           + somaDasLinhas(titulo, QString::fromLatin1(kRejeitada)) + QStringLiteral(" VALOR_TOTAL, ")
           + somaDasLinhas(titulo, QStringLiteral("EXISTS (SELECT 1 FROM QUIRA_FIN.PAGAMENTO_TITULO PT"
                                                  " WHERE PT.ID_TITULO_PAGAR_MODALIDADE = X.ID_TITULO_PAGAR_MODALIDADE)"))
           + QStringLiteral(" VALOR_MODALIDADE_BAIXADA"
                            "  FROM QUIRA_FIN.TITULO_PAGAR_MODALIDADE M"
                            " WHERE M.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR");
}
// Holds the bytes the public pointer below points into, so it must stay alive, unchanged and
// defined before it: objects of one unit are initialised in the order they are written.
const QByteArray kTotalModalidade = totalModalidade().toUtf8();
} // namespace

const char *const sql::TotalModalidade = kTotalModalidade.constData();

// Wires the queries, their events and the modality screen. It has to run before any of the rows
// are opened, since the button state, the uncovered value and all the guards hang on the events
// set here.
void TF_Titulo_Pagar_Detalhe::montaModalidades()
{
    modality::PreparaConsultaGravada(Q_Titulo_Modalidade, QStringLiteral("Q_Titulo_Modalidade"), sql::TituloModalidade(),
                                     Upd_Titulo_Modalidade, QStringLiteral("QUIRA_FIN.TITULO_PAGAR_MODALIDADE"),
                                     modality::ColunasModalidade(), QStringLiteral("ID_TITULO_PAGAR_MODALIDADE"));
    DS_Titulo_Modalidade.SetDataSet(&Q_Titulo_Modalidade);
    Q_Titulo_Modalidade.AfterOpen = [this](db::TDataSet &ds) { Q_Titulo_ModalidadeAfterOpen(ds); };
    // Set on the dataset and not only on the button, so an insertion begun from the grid or
    // another screen meets the same refusal.
    Q_Titulo_Modalidade.BeforeInsert = [this](db::TDataSet &) { GuardaInclusaoNoTitulo(chave()); };
    Q_Titulo_Modalidade.AfterInsert = [this](db::TDataSet &ds) { Q_Titulo_ModalidadeAfterInsert(ds); };
    Q_Titulo_Modalidade.BeforePost = [this](db::TDataSet &ds) { Q_Titulo_ModalidadeBeforePost(ds); };
    Q_Titulo_Modalidade.BeforeDelete = [](db::TDataSet &ds) { GuardaExclusaoDaLinha(ds); };
    Q_Total_Modalidade.Name = QStringLiteral("Q_Total_Modalidade");
    Q_Total_Modalidade.SetDatabaseName(QStringLiteral("Data_Base"));
    Q_Total_Modalidade.SQL.SetText(QString::fromUtf8(sql::TotalModalidade));
    Q_Aux.Name = QStringLiteral("Q_Aux");
    Q_Aux.SetDatabaseName(QStringLiteral("Data_Base"));
    // Picks the mask by the person type given as parameter: J takes the CNPJ mask, F the CPF one,
    // and any other value gives NULL.
    Q_Aux.SQL.SetText(QStringLiteral("SELECT DECODE(:TIPO_ENTIDADE, 'J', MASCARA_CNPJ, 'F', MASCARA_CPF) MASCARA"
                                     "  FROM QUIRA.CONFIG_QUIRA"));
    CheckCGC1 = new common::TCheckCGC(this);
    CheckCPF1 = new common::TCheckCPF(this);
    m_modalidade = std::make_unique<modality::TF_Titulo_Pagar_Detalhe_Modalidade>(m_fonte->DataSet());
    // The global is a plain pointer to the screen that m_modalidade owns, valid only while that
    // object lives.
    modality::F_Titulo_Pagar_Detalhe_Modalidade = m_modalidade.get();
}

void TF_Titulo_Pagar_Detalhe::abreModalidades()
{
    reabrePorChave(Q_Titulo_Modalidade, "SEQUENCIAL_TITULO_PAGAR");
    reabrePorChave(Q_Total_Modalidade, "SEQUENCIAL_TITULO_PAGAR");
}

// Reads the totals again at each call, so the answer follows what is stored now and not what the
// grid loaded earlier. With 800 not rejected and 300 of it paid, 500 is open. A title without rows
// has 0 open.
rtl::Currency TF_Titulo_Pagar_Detalhe::abertoModalidades()
{
    reabrePorChave(Q_Total_Modalidade, "SEQUENCIAL_TITULO_PAGAR");
    if (Q_Total_Modalidade.IsEmpty())
        return {};
    return Q_Total_Modalidade.FieldByName(QStringLiteral("VALOR_TOTAL"))->AsCurrency()
           - Q_Total_Modalidade.FieldByName(QStringLiteral("VALOR_MODALIDADE_BAIXADA"))->AsCurrency();
}

bool TF_Titulo_Pagar_Detalhe::podeGravarTitulo() const { return AtivaOuDesativa && !NO_Update && !viewOnly(); }

// Runs at each opening of the rows, so every reopening also recomputes the title's uncovered
// value. Say 1000 is due and 200 was paid outside the rows: 800 is free. Rows of 500 with 100
// rejected take 400 of it, which leaves 400 uncovered.
void TF_Titulo_Pagar_Detalhe::Q_Titulo_ModalidadeAfterOpen(db::TDataSet &ds)
{
    modality::FormataColunasModalidade(ds);
    // Without an open title there is nothing to compute against, so only the column formats are
    // applied.
    if (!MainTable || !MainTable->Active() || MainTable->IsEmpty())
        return;
    const rtl::Currency devido = ValorLiquidoCalculado();
    const rtl::Currency pago = TotalPagoSemModalidade();
    reabreHistorico();
    const rtl::Currency livre = devido - pago;
    const rtl::Currency lancado =
        ds.IsEmpty() ? rtl::Currency()
                     : ds.FieldByName(QStringLiteral("VALOR_TOTAL_LANCADO"))->AsCurrency()
                           - ds.FieldByName(QStringLiteral("VALOR_TOTAL_REJEITADO"))->AsCurrency();
    // A new row is offered only while some value is left uncovered; at exactly zero the button is
    // off.
    SpeedButton1->setEnabled(livre - lancado > rtl::Currency());

    rtl::Currency carteira = campo("VALOR_CARTEIRA")->AsCurrency();
    // A title already settled keeps its stored VALOR_CARTEIRA, and so does one with rows but
    // nothing left free. Otherwise the value is worked out again and held at zero when the rows
    // exceed what is free.
    if (campo("DATA_BAIXA")->IsNull() && (ds.IsEmpty() || livre > rtl::Currency())) {
        carteira = std::max(ds.IsEmpty() ? livre : livre - lancado, rtl::Currency());
        // A showing that may not change the title still shows what it has uncovered,
        // and writes nothing.
        // Only a value that moved is saved: switching to the tab must not save what the
        // user is still typing elsewhere when there is nothing new to keep.
        const bool mudou = campo("VALOR_CARTEIRA")->IsNull() || campo("VALOR_CARTEIRA")->AsCurrency() != carteira;
        // A title of no value (an older one) is the clerk's to correct and save: looking at
        // its rows does not pop the save's refusal of its value.
        const bool temValor = campo("VALOR")->AsCurrency() > rtl::Currency();
        // All three conditions must hold before the title is touched. The comparison with the
        // stored value also stops a reopening from saving the same amount again.
        if (podeGravarTitulo() && mudou && temValor) {
            editaSeNecessario();
            campo("VALOR_CARTEIRA")->SetAsCurrency(carteira);
            Calcula_Valor_Liquido();
            // Only a title in edit is saved here. One still being inserted just receives the
            // value, which goes in with its own first save.
            if (MainTable->State() == db::dsEdit) {
                // A title its own rules refuse to save yet keeps the value for the
                // user's save; the showing goes on.
                try {
                    Grava();
                } catch (const rtl::EAbort &) {
                }
                // Saving may take the title out of edit, so it is put back for the user to go on
                // typing.
                editaSeNecessario();
            }
        }
    }
    ValorCarteira->setText(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(carteira.toDouble(), 'f', 2));
    // The favoured party can be changed on the title only while it has no rows.
    edtFavorecido->setEnabled(ds.IsEmpty());
    btnFavorecido->setEnabled(ds.IsEmpty());
}

// Fills a row just begun. It runs after the BeforeInsert guard, so a refused insertion never gets
// this far.
void TF_Titulo_Pagar_Detalhe::Q_Titulo_ModalidadeAfterInsert(db::TDataSet &ds)
{
    const auto f = [&ds](const char *nome) { return ds.FieldByName(QLatin1String(nome)); };
    f("ID_TITULO_PAGAR_MODALIDADE")->SetAsFloat(common::ProximoSequencial(QStringLiteral("QUIRA_FIN.SQ_TITULO_PAGAR_MODALIDADE")));
    f("SEQUENCIAL_TITULO_PAGAR")->SetValue(chave());
    f("MODALIDADE_PAGAMENTO")->SetAsString(QStringLiteral("01"));
    f("DESCRICAO_MODALIDADE")->SetAsString(QStringLiteral("Crédito Conta Corrente"));
    f("VALOR_RECEITA_BRUTA_ACUMULADA")->SetAsFloat(0);
    f("PAGAMENTO_FGTS")->SetAsInteger(0);
    f("VALOR_OUTRAS_ENTIDADES")->SetAsFloat(0);
    // The national currency of the installation, not a fixed code.
    f("CODIGO_INDICE")->SetValue(common::ValorConfiguracao(QStringLiteral("MOEDA_NACIONAL")));
    // Proposes what the open rows leave of the updated value: 1000 updated with 300 open proposes
    // 700. The clerk may change it, and the check before posting compares the final amount with
    // the title's net value.
    f("VALOR")->SetAsCurrency(campo("VALOR_ATUALIZADO")->AsCurrency() - abertoModalidades());
    const QVariant tipoConta =
        common::BuscaValor(QStringLiteral("QUIRA_MAT.FORNECEDOR"), QStringLiteral("TIPO_CONTA"),
                           QStringLiteral("CODIGO_FORNECEDOR"), {}, campo("CODIGO_FORNECEDOR")->Value());
    // Only a supplier registered with kind 2 gets "2"; an empty or different value becomes "1".
    // The Pix rules later widen these to "01" and "02" for the banks that run them.
    f("TIPO_CONTA")->SetAsString(tipoConta.toString() == QLatin1String("2") ? QStringLiteral("2") : QStringLiteral("1"));
}

// The order matters: the approval guard, then the title's save, then the new row. A refusal in the
// first two raises an abort, so the modality screen does not open on a title that was not saved.
void TF_Titulo_Pagar_Detalhe::SpeedButton1Click(QObject *)
{
    if (SpeedButton1->isEnabled() && editando()) {
        // Refused before the title is saved for it.
        GuardaInclusaoNoTitulo(chave());
        Grava();
        editaSeNecessario();
        m_modalidade->NovoRegistro(&Q_Titulo_Modalidade);
    }
    // Reached also when the button was off or the title not in edit; the rows are then just
    // reopened and the totals refreshed.
    editaSeNecessario();
    abreModalidades();
}

// A title still being inserted is saved before its rows are altered. With no row to alter, the
// click only reopens the queries.
void TF_Titulo_Pagar_Detalhe::SpeedButton2Click(QObject *)
{
    if (MainTable->State() == db::dsInsert) {
        Grava();
        editaSeNecessario();
    }
    if (!Q_Titulo_Modalidade.IsEmpty())
        m_modalidade->AlteraRegistro(&Q_Titulo_Modalidade);
    abreModalidades();
}

void TF_Titulo_Pagar_Detalhe::SpeedButton3Click(QObject *)
{
    if (!SpeedButton3->isEnabled() || Q_Titulo_Modalidade.IsEmpty())
        return;
    // A row the deletion will refuse is refused before the clerk is asked to confirm it;
    // the deletion itself checks again.
    GuardaExclusaoDaLinha(Q_Titulo_Modalidade);
    m_modalidade->ExcluiRegistro(&Q_Titulo_Modalidade);
    // Reopening the rows runs AfterOpen, which gives the deleted row's amount back to the
    // uncovered value and sets the new-row button again.
    reabrePorChave(Q_Titulo_Modalidade, "SEQUENCIAL_TITULO_PAGAR");
    reabrePorChave(Q_Total_Modalidade, "SEQUENCIAL_TITULO_PAGAR");
}

} // namespace quira::payables
