/*
 * Lists the banks from one query joined to their own account and lets the detail screen edit that
 * same dataset, so list and detail share one current row. New, alter and delete all end in a call
 * to the detail screen with Q_Banco. An insert is filled with defaults as soon as it starts, and
 * each post passes through Q_BancoBeforePost, which may correct a value or abort. The data source
 * must be ready before the detail screen is built and must outlive it.
 */
#include "src/modality/banco.h"

#include "platform/rtl/abort.h"
#include "platform/vcl/control_events.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/dispatch.h"
#include "src/modality/banco_detalhe.h"
#include "src/modality/codigo_banco_em_uso.h"
#include "src/modality/gravacao.h"

#include <QVBoxLayout>

namespace quira::modality {

namespace {

// The bank row as the register writes it; what it carries for other areas is written
// back as read.
const char *const kColunasGravadas[] = {
    "CODIGO_BANCO", "NOME", "HOME_PAGE", "QUANTIDADE_LINHAS", "LARGURA", "IMPRESSAO_OITAVOS", "LINHA_VALOR",
    "LINHA_EXTENSO1", "LINHA_EXTENSO2", "LINHA_NOMINAL", "LINHA_DATA", "QUANTIDADE_CHEQUES", "COLUNA_VALOR",
    "COLUNA_VALOR_CHEQUE2", "COLUNA_EXTENSO1", "COLUNA_EXTENSO1_CHEQUE2", "COLUNA_EXTENSO2", "COLUNA_EXTENSO2_CHEQUE2",
    "COLUNA_NOMINAL", "COLUNA_NOMINAL_CHEQUE2", "COLUNA_DATA", "COLUNA_DATA_CHEQUE2", "COLUNA_VALOR_CHEQUE3",
    "COLUNA_EXTENSO1_CHEQUE3", "COLUNA_EXTENSO2_CHEQUE3", "COLUNA_NOMINAL_CHEQUE3", "COLUNA_DATA_CHEQUE3", "LINHA_ANO",
    "COLUNA_ANO", "COLUNA_ANO_CHEQUE2", "COLUNA_ANO_CHEQUE3", "TAXA", "ENDERECO", "CIDADE", "CEP",
    "SEQUENCIAL_CONTA_GARANTIDA", "INCIDE_FLUXO", "SEQUENCIAL_CONTA_COBRANCA", "DIGITO_IMPRESSORA_CHEQUE",
    "BANCO_CORRESPONDENTE", "REMESSA_PAGAMENTO_ELETRONICO", "RETORNO_PAGAMENTO_ELETRONICO", "TIPO_NUMERACAO_BOLETO",
    "NUMERO_DOCUMENTO_BOLETO", "COLUNA_VENCIMENTO", "LINHA_VENCIMENTO", "DESCRICAO_VENCIMENTO", "ANO_QUANTIDADE_CASAS",
    "LEIAUTE_PAGFOR", "CODIGO_ISPB", "VERSAO_LEIAUTE_ARQUIVO_PAGFOR", "DENSIDADE_GRAVACAO_PAGFOR",
    "NUMERO_INICIAL_REMESSA_PAGFOR", "VERSAO_LEIAUTE_LOTE_PAGFOR",
};

// Read for the remittance writers, the boleto printers and the collection files; never
// written here, so a change made there is not overwritten by a stale copy.
const char *const kColunasLidas[] = {
    "SEQUENCIAL_CONTA_CORRENTE", "PROCEDURE_IMPRIME_BOLETO", "CODIGO_EMPRESA_BANCO", "DIGITO_EMPRESA_BANCO",
    "POS_ID_TITULO_CODIGO_BARRA", "TAM_ID_TITULO_CODIGO_BARRA", "OBSERVACAO_BOLETO", "NUMERO_BOLETO",
    "REMESSA_COBRANCA_ELETRONICA", "RETORNO_COBRANCA_ELETRONICA", "PREFIXO_REMESSA", "EXTENSAO_REMESSA",
    "PREFIXO_RETORNO", "EXTENSAO_RETORNO", "LOCAL_PAGAMENTO", "PREFIXO_BOLETO", "VERSAO_LEIAUTE_ARQUIVO",
    "VERSAO_LEIAUTE_LOTE", "DENSIDADE_GRAVACAO",
};

// A new bank: the cheque form all at zero, the boleto kinds of the collection area, a
// four-digit year printed after "BOM PARA ", and the usual remittance layout.
const struct {
    // Looked up with FieldByName on the list query, so a column added here must also be among
    // those sqlBanco selects.
    const char *coluna;
    // A QVariant because the defaults mix whole numbers and text.
    QVariant valor;
} kPadroesNovoBanco[] = {
    {"BANCO_CORRESPONDENTE", 0}, {"TIPO_NUMERACAO_BOLETO", "B"}, {"NUMERO_DOCUMENTO_BOLETO", "T"},
    {"QUANTIDADE_LINHAS", 0}, {"LARGURA", 0}, {"IMPRESSAO_OITAVOS", 0}, {"QUANTIDADE_CHEQUES", 0},
    {"LINHA_VALOR", 0}, {"LINHA_EXTENSO1", 0}, {"LINHA_EXTENSO2", 0}, {"LINHA_NOMINAL", 0}, {"LINHA_DATA", 0},
    {"LINHA_ANO", 0}, {"COLUNA_VALOR", 0}, {"COLUNA_VALOR_CHEQUE2", 0}, {"COLUNA_VALOR_CHEQUE3", 0},
    {"COLUNA_EXTENSO1", 0}, {"COLUNA_EXTENSO1_CHEQUE2", 0}, {"COLUNA_EXTENSO1_CHEQUE3", 0},
    {"COLUNA_EXTENSO2", 0}, {"COLUNA_EXTENSO2_CHEQUE2", 0}, {"COLUNA_EXTENSO2_CHEQUE3", 0},
    {"COLUNA_NOMINAL", 0}, {"COLUNA_NOMINAL_CHEQUE2", 0}, {"COLUNA_NOMINAL_CHEQUE3", 0},
    {"COLUNA_DATA", 0}, {"COLUNA_DATA_CHEQUE2", 0}, {"COLUNA_DATA_CHEQUE3", 0},
    {"COLUNA_ANO", 0}, {"COLUNA_ANO_CHEQUE2", 0}, {"COLUNA_ANO_CHEQUE3", 0},
    {"ANO_QUANTIDADE_CASAS", 4}, {"DESCRICAO_VENCIMENTO", "BOM PARA "}, {"LEIAUTE_PAGFOR", "CNAB 240"},
    {"NUMERO_INICIAL_REMESSA_PAGFOR", 1},
};

// Shared by the write expression and the check before posting, so both speak of the same column.
const QString kRemessaInicial = QStringLiteral("NUMERO_INICIAL_REMESSA_PAGFOR");

// Builds the list query from the two column arrays, so a column added to either is selected
// without touching this text. The outer join keeps banks that have no account, with the two
// account columns null.
QString sqlBanco()
{
    QStringList colunas;
    for (const char *c : kColunasGravadas)
        colunas << QStringLiteral("B.") + QString::fromLatin1(c);
    for (const char *c : kColunasLidas)
        colunas << QStringLiteral("B.") + QString::fromLatin1(c);
    // The account's name needs an alias because the bank has a NOME too, and the outer select
    // could not tell two columns of one name apart.
    colunas << QStringLiteral("C.NUMERO_CONTA") << QStringLiteral("C.NOME NOME_CONTA_CORRENTE");
    return QStringLiteral("SELECT * FROM (SELECT ") + colunas.join(QStringLiteral(", "))
           + QStringLiteral(" FROM QUIRA_FIN.BANCO B LEFT OUTER JOIN QUIRA_FIN.CONTA_CORRENTE C"
                            " ON C.SEQUENCIAL_CONTA_CORRENTE = B.SEQUENCIAL_CONTA_CORRENTE"
                            " ORDER BY B.CODIGO_BANCO)");
}

// A first remittance number left empty is stored as 1 whoever writes the row.
QString valorGravado(const QString &coluna)
{
    // For the first remittance number this gives "NVL(:NUMERO_INICIAL_REMESSA_PAGFOR, 1)", which
    // replaces only a null; a zero or a negative number is raised to 1 in Q_BancoBeforePost.
    return coluna == kRemessaInicial ? QStringLiteral("NVL(:%1, 1)").arg(coluna) : QString();
}

} // namespace

const QStringList &ColunasGravadasBanco()
{
    // Built once at the first call and kept for the life of the program, so the returned reference
    // stays valid.
    static const QStringList colunas = [] {
        QStringList out;
        for (const char *c : kColunasGravadas)
            out << QString::fromLatin1(c);
        return out;
    }();
    return colunas;
}

TF_Banco::TF_Banco(QWidget *parent) : TF_EntryGrid2(parent)
{
    setWindowTitle(QStringLiteral("Banco"));
    resize(640, 420);
    UpdateSQL1.Name = QStringLiteral("UpdateSQL1");
    // Only the written columns are handed over for the statements, with CODIGO_BANCO as the key;
    // the columns that are only read, and those of the account, reach the screen through the
    // select alone.
    PreparaConsultaGravada(Q_Banco, QStringLiteral("Q_Banco"), sqlBanco(), UpdateSQL1, QStringLiteral("QUIRA_FIN.BANCO"),
                           ColunasGravadasBanco(), QStringLiteral("CODIGO_BANCO"), valorGravado);
    Q_Banco.AfterInsert = [this](db::TDataSet &ds) { Q_BancoAfterInsert(ds); };
    Q_Banco.BeforePost = [this](db::TDataSet &ds) { Q_BancoBeforePost(ds); };
    DS_Banco.Name = QStringLiteral("DS_Banco");
    DS_Banco.SetDataSet(&Q_Banco);

    new QVBoxLayout(Client);
    DBGrid1 = new vcl::TDBGrid(QStringLiteral("DBGrid1"), Client);
    DBGrid1->setColumns({{QStringLiteral("CODIGO_BANCO"), QStringLiteral("Código"), 70, Qt::AlignRight},
                         {QStringLiteral("NOME"), QStringLiteral("Nome"), 300},
                         {QStringLiteral("HOME_PAGE"), QStringLiteral("Home Page"), 200}});
    // Nothing is typed in the list; changes go through the detail screen.
    DBGrid1->setReadOnly(true);
    DBGrid1->setDataSource(&DS_Banco);
    DBGrid1->setFooterCount(QStringLiteral("Total:"));
    DBGrid1->OnTitleClick = [this](const vcl::TColumn &c) { OnCliqueTitulo(DBGrid1, c); };
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this,
            [this] { vcl::guarded(DBGrid1, [this] { DBGrid1DblClick(DBGrid1); }); });

    MainTable = &Q_Banco;
    Grid = DBGrid1;
    B_Print->setEnabled(true);
    vcl::events(B_Novo).OnClick = [this](QObject *s) { B_NovoClick(s); };
    // Built last because it receives DS_Banco, which by now points at the query.
    F_Banco_Detalhe = new TF_Banco_Detalhe(&DS_Banco, this);
}

TF_Banco::~TF_Banco()
{
    // The detail's controls are bound to this screen's data source: they go first.
    delete F_Banco_Detalhe;
    // The grid is a child widget and is destroyed by the base class, after the data source and
    // query members are gone, so it has to let go of them here.
    DBGrid1->setDataSource(nullptr);
    Q_Banco.Close();
    // The base class outlives Q_Banco during destruction and must not be left pointing at it.
    MainTable = nullptr;
}

void TF_Banco::B_NovoClick(QObject *) { F_Banco_Detalhe->NovoRegistro(&Q_Banco); }

void TF_Banco::B_AlteraClick(QObject *sender)
{
    // The base handler goes first; if it raises, the detail screen is not opened.
    TF_EntryGrid2::B_AlteraClick(sender);
    F_Banco_Detalhe->AlteraRegistro(&Q_Banco);
}

void TF_Banco::B_ExcluiClick(QObject *sender)
{
    // As with altering, an exception in the base handler keeps the detail screen from reaching the
    // delete.
    TF_EntryGrid2::B_ExcluiClick(sender);
    F_Banco_Detalhe->ExcluiRegistro(&Q_Banco);
}

// Clicks the button instead of calling the handler, so a double click takes the same path as the
// button.
void TF_Banco::DBGrid1DblClick(QObject *) { B_Altera->click(); }

void TF_Banco::Q_BancoAfterInsert(db::TDataSet &ds)
{
    // The values are in place before the user types, so each can still be changed on the detail
    // screen before the row is posted.
    for (const auto &padrao : kPadroesNovoBanco)
        ds.FieldByName(QString::fromLatin1(padrao.coluna))->SetValue(padrao.valor);
}

void TF_Banco::Q_BancoBeforePost(db::TDataSet &ds)
{
    // The lookup for rows in use is the last condition, so it runs only when an existing bank
    // really changes code. Changing 341 to 342 asks whether 341 is in use, since that is the code
    // other rows hold; a new bank has nothing to check.
    db::TField *codigo = ds.FieldByName(QStringLiteral("CODIGO_BANCO"));
    // Rows that name the bank by its code would be left without a bank: the code stays.
    if (ds.State() == db::dsEdit && !codigo->OldValue().isNull() && codigo->AsFloat() != codigo->OldValue().toDouble()
        && CodigoBancoEmUso(codigo->OldValue().toDouble())) {
        vcl::MessageBox(QStringLiteral("Atenção! O código do banco não pode ser alterado: existem registros que usam o "
                                       "código %1.")
                            .arg(codigo->OldValue().toLongLong()),
                        vcl::kCaptionAdvertencia, vcl::MsgType::Warning, vcl::mbOK);
        // Raised before the row is posted, so the refused change is not written.
        rtl::Abort();
    }
    recusaIspbAguardado(ds);
    db::TField *remessa = ds.FieldByName(kRemessaInicial);
    // An empty field reads as 0, so empty, 0 and -3 all become 1, while 7 stays 7.
    if (remessa->AsInteger() < 1)
        remessa->SetAsInteger(1);
}

// The ISPB routes a Pix by account data to the payee's institution: while approved titles
// wait to be paid into the bank, it is what their approval approved.
void TF_Banco::recusaIspbAguardado(db::TDataSet &ds)
{
    db::TField *ispb = ds.FieldByName(QStringLiteral("CODIGO_ISPB"));
    // Only an edit that really changes the code goes on to the search for titles; a new bank, or
    // blanks added around the same ISPB, passes.
    if (ds.State() != db::dsEdit || ispb->AsString().trimmed() == ispb->OldValue().toString().trimmed())
        return;
    // Searched by the stored bank code, because the user may have changed the code in the same
    // edit and the titles still carry the old one.
    const QStringList titulos = TitulosAprovadosNoBanco(ds.FieldByName(QStringLiteral("CODIGO_BANCO"))->OldValue());
    if (titulos.isEmpty())
        return;
    vcl::MessageDlg(QStringLiteral("Atenção! O ISPB do banco não pode ser alterado com os Títulos Aprovados %1, que "
                                   "aguardam pagamento neste banco, caso necessário desfaça o processo de aprovação!")
                        .arg(titulos.join(QStringLiteral(", "))),
                    vcl::MsgType::Error, vcl::mbOK);
    rtl::Abort();
}

} // namespace quira::modality
