/*
 * Stands in for the title detail when the payment-modality screen runs on its own. The constructor
 * sets up two queries and the handlers that fill, format and write back modality rows. A caller
 * opens a title with abre, and then naNovaLinha can show the screen on a new row and drop that row
 * again. The two halves share the title query's current row, which supplies a new row's defaults,
 * and the global screen pointer, which the before-post handler reads.
 */
#include "tests/support/titulo_modalidade.h"

#include "src/common/rotinas_globais.h"
#include "src/modality/colunas_modalidade.h"
#include "src/modality/formatos_modalidade.h"
#include "src/modality/gravacao.h"
#include "src/modality/titulo_pagar_detalhe_modalidade.h"

#include "platform/vcl/form.h"

namespace quira::test {

namespace {

// FORNECEDOR is joined twice, as F for the supplier and as FV for the payee. The left joins keep
// the title's row when the payee or the CCE account is absent; otherwise abre would report the
// title as not found. Each NVL falls back separately, so an account with a bank but no agency
// gives its own bank and the payee's agency.
const char *const kSqlTitulo =
    "SELECT T.SEQUENCIAL_TITULO_PAGAR, T.CODIGO_FORNECEDOR, T.CODIGO_FAVORECIDO, T.CODIGO_EMPRESA_LOCAL,"
    "       T.OBSERVACAO_PAGFOR, T.DATA_EMISSAO, T.VALOR,"
    "       F.RAZAO_SOCIAL RAZAO_SOCIAL_FORNECEDOR, F.TIPO_PESSOA TIPO_PESSOA_FORNECEDOR, F.CGC CGC_FORNECEDOR,"
    "       FV.RAZAO_SOCIAL RAZAO_FAVORECIDO, NVL(CCE.CNPJ_CPF, FV.CGC) CGC_FAVORECIDO,"
    "       NVL(CCE.TIPO_PESSOA_FAVORECIDO, FV.TIPO_PESSOA) TIPO_PESSOA_FAVORECIDO_CCE,"
    "       NVL(CCE.CODIGO_BANCO, FV.CODIGO_BANCO) CODIGO_BANCO_FAVORECIDO_CCE,"
    "       NVL(CCE.AGENCIA, FV.CODIGO_AGENCIA) AGENCIA_FAVORECIDO_CCE,"
    "       NVL(CCE.DIGITO_AGENCIA, FV.DIGITO_AGENCIA) DIGITO_AGENCIA_CCE,"
    "       NVL(CCE.CONTA, FV.CONTA_CORRENTE_FORNECEDOR) CONTA_FAVORECIDO_CCE,"
    "       NVL(CCE.DIGITO_CONTA, FV.DIGITO_CONTA_CORRENTE) DIGITO_CONTA_FAVORECIDO_CCE"
    "  FROM QUIRA_FIN.TITULO_PAGAR T"
    "  LEFT JOIN QUIRA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR"
    "  LEFT JOIN QUIRA_MAT.FORNECEDOR FV ON FV.CODIGO_FORNECEDOR = T.CODIGO_FAVORECIDO"
    "  LEFT JOIN QUIRA_FIN.CONTA_CORRENTE_ENTIDADE CCE ON CCE.ID_CONTA_CORRENTE_ENTIDADE = T.ID_CONTA_CORRENTE_ENTIDADE"
    " WHERE T.SEQUENCIAL_TITULO_PAGAR = :titulo";

// The typed line is cut into blocks of 12 characters starting at 1, 13, 25 and 37. A line of 48
// characters fills all four, while one of 47 leaves 11 in the last.
const char *const kSqlModalidade =
    "SELECT M.*,"
    "       (SELECT B.NOME FROM QUIRA_FIN.BANCO B WHERE B.CODIGO_BANCO = M.CODIGO_BANCO_FORNECEDOR) BANCO_CREDITO,"
    "       (SELECT B.NOME FROM QUIRA_FIN.BANCO B WHERE B.CODIGO_BANCO = M.CODIGO_BANCO_MODALIDADE) BANCO_MODALIDADE,"
    "       (SELECT B.LEIAUTE_PAGFOR FROM QUIRA_FIN.BANCO B"
    "         WHERE B.CODIGO_BANCO = M.CODIGO_BANCO_MODALIDADE) LEIAUTE_PAGFOR,"
    "       (SELECT P.CODIGO FROM QUIRA_RH.PARAMETRO_PAGAMENTO_INSS P"
    "         WHERE P.ID_PARAMETRO_PAGAMENTO_INSS = M.ID_PARAMETRO_PAGAMENTO_INSS) CODIGO_PARAMETRO_PAG_INSS,"
    "       (SELECT SUBSTR(P.DESCRICAO, 1, 250) FROM QUIRA_RH.PARAMETRO_PAGAMENTO_INSS P"
    "         WHERE P.ID_PARAMETRO_PAGAMENTO_INSS = M.ID_PARAMETRO_PAGAMENTO_INSS) DESCRICAO_PARAMETRO_PAG_INSS,"
    "       SUBSTR(M.LINHA_DIGITAVEL_BOLETO, 1, 12) LINHA_DIGITAVEL_BLOCO1,"
    "       SUBSTR(M.LINHA_DIGITAVEL_BOLETO, 13, 12) LINHA_DIGITAVEL_BLOCO2,"
    "       SUBSTR(M.LINHA_DIGITAVEL_BOLETO, 25, 12) LINHA_DIGITAVEL_BLOCO3,"
    "       SUBSTR(M.LINHA_DIGITAVEL_BOLETO, 37, 12) LINHA_DIGITAVEL_BLOCO4"
    "  FROM QUIRA_FIN.TITULO_PAGAR_MODALIDADE M"
    " WHERE M.SEQUENCIAL_TITULO_PAGAR = :titulo"
    " ORDER BY M.ID_TITULO_PAGAR_MODALIDADE";

} // namespace

TituloModalidade::TituloModalidade()
{
    Q_TituloPagar.Name = QStringLiteral("Q_TituloPagar");
    Q_TituloPagar.SetDatabaseName(QStringLiteral("Data_Base"));
    Q_TituloPagar.SQL.SetText(QString::fromUtf8(kSqlTitulo));
    quira::modality::PreparaConsultaGravada(Q_Titulo_Modalidade, QStringLiteral("Q_Titulo_Modalidade"),
                                            QString::fromUtf8(kSqlModalidade), Upd_Titulo_Modalidade,
                                            QStringLiteral("QUIRA_FIN.TITULO_PAGAR_MODALIDADE"),
                                            quira::modality::ColunasModalidade(),
                                            QStringLiteral("ID_TITULO_PAGAR_MODALIDADE"));
    // Runs on each insert and reads the title query's current row, so abre must have returned true
    // before a row is added. A title with VALOR 1500 starts its new row at 1500.
    Q_Titulo_Modalidade.AfterInsert = [this](db::TDataSet &ds) {
        const auto campo = [&ds](const char *nome) { return ds.FieldByName(QString::fromLatin1(nome)); };
        campo("ID_TITULO_PAGAR_MODALIDADE")
            ->SetAsFloat(quira::common::ProximoSequencial(QStringLiteral("QUIRA_FIN.SQ_TITULO_PAGAR_MODALIDADE")));
        campo("SEQUENCIAL_TITULO_PAGAR")->SetValue(Q_TituloPagar.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->Value());
        campo("MODALIDADE_PAGAMENTO")->SetAsString(QStringLiteral("01"));
        campo("DESCRICAO_MODALIDADE")->SetAsString(QStringLiteral("Crédito Conta Corrente"));
        campo("VALOR_RECEITA_BRUTA_ACUMULADA")->SetAsFloat(0);
        campo("PAGAMENTO_FGTS")->SetAsInteger(0);
        campo("VALOR_OUTRAS_ENTIDADES")->SetAsFloat(0);
        campo("CODIGO_INDICE")->SetAsInteger(1);
        campo("VALOR")->SetValue(Q_TituloPagar.FieldByName(QStringLiteral("VALOR"))->Value());
    };
    Q_Titulo_Modalidade.AfterOpen = [](db::TDataSet &ds) { quira::modality::FormataColunasModalidade(ds); };
    // The screen pointer is looked up at each post, not captured here, so a post made while no
    // screen is set goes ahead without the write-back.
    Q_Titulo_Modalidade.BeforePost = [](db::TDataSet &) {
        if (auto *tela = quira::modality::F_Titulo_Pagar_Detalhe_Modalidade)
            tela->SetaValorCampoBoleto(true);
    };
}

TituloModalidade::~TituloModalidade()
{
    // Members are destroyed in reverse order, which would take the update object before the query
    // set up with it; closing here happens while both still exist.
    Q_Titulo_Modalidade.Close();
    Q_TituloPagar.Close();
}

bool TituloModalidade::abre(int titulo)
{
    Q_TituloPagar.Close();
    Q_TituloPagar.ParamByName(QStringLiteral("titulo"))->SetAsInteger(titulo);
    Q_TituloPagar.Open();
    // An unknown title returns here, before the modality query is touched.
    if (Q_TituloPagar.IsEmpty())
        return false;
    Q_Titulo_Modalidade.Close();
    Q_Titulo_Modalidade.ParamByName(QStringLiteral("titulo"))->SetAsInteger(titulo);
    Q_Titulo_Modalidade.Open();
    return true;
}

// Needs a title already opened by abre.
void TituloModalidade::naNovaLinha(quira::modality::TF_Titulo_Pagar_Detalhe_Modalidade &tela,
                                   const std::function<void()> &enquantoMostra)
{
    // Set before the row is created, so that a post made while the screen shows finds it.
    quira::modality::F_Titulo_Pagar_Detalhe_Modalidade = &tela;
    // Registered ahead of NovoRegistro, which shows the screen. Cancel drops the row being edited
    // and CancelUpdates the changes already posted to the cache, both before the screen closes.
    vcl::TForm::whenNextShown([&](vcl::TForm *) {
        enquantoMostra();
        tela.MainTable->Cancel();
        tela.MainTable->CancelUpdates();
        tela.Close();
    });
    tela.NovoRegistro(&Q_Titulo_Modalidade);
    // The hook holds references to this call's arguments, so it is removed even if no form was
    // shown; the pointer is cleared likewise, since the screen belongs to the caller.
    vcl::TForm::whenNextShown(nullptr);
    quira::modality::F_Titulo_Pagar_Detalhe_Modalidade = nullptr;
}

} // namespace quira::test
