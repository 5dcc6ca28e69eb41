/*
 * Lets a clerk pick an invoice, see its open titles and print them as boletos through the entry
 * the dialog was given. One query, m_boletos, feeds the grid, the entry and the checks around it,
 * so a step that needs current bank numbers runs it again through openBoletos. Printing reads the
 * numbers, asks before titles that already have one are numbered again, calls the entry, then
 * reads them once more so that keepPrints can tell which changed. The loops over the query move
 * its cursor and put it back on the first row.
 */
#include "host/printing/boleto_print_dialog.h"

#include "host/printing/boleto_prints.h"
#include "host/printing/screen_parts.h"

#include "platform/db/data_source.h"
#include "platform/db/field.h"
#include "platform/vcl/db_grid.h"
#include "platform/vcl/dialogs.h"

#include <QComboBox>
#include <QFormLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace host {

namespace {

// The dialog's form definition: its invoices and its boleto data set.
const QString kSqlNotas = QStringLiteral(
    "select nf.SEQUENCIAL_NOTA_SAIDA, nf.NOTA_SAIDA, cli.RAZAO_SOCIAL\n"
    "  from QUIRA_MAT.NOTA_SAIDA nf join QUIRA_FIN.CLIENTE cli on cli.CODIGO_CLIENTE = nf.CODIGO_CLIENTE\n"
    " where exists (select 1 from QUIRA_FIN.RELACIONAMENTO_TITULO_RECEBER rt\n"
    "                where rt.SEQUENCIAL_NOTA_SAIDA = nf.SEQUENCIAL_NOTA_SAIDA)\n"
    " order by nf.NOTA_SAIDA");

// A customer's CNPJ or CPF as the boletos print it.
#define QUIRA_CGC_FORMATADO(cli)                                                                           \
    "case when " cli ".TIPO_PESSOA = 'J' then substr(lpad(" cli ".CGC, 14, '0'), 1, 2) || '.' ||"          \
    " substr(lpad(" cli ".CGC, 14, '0'), 3, 3) || '.' || substr(lpad(" cli ".CGC, 14, '0'), 6, 3) || '/' ||" \
    " substr(lpad(" cli ".CGC, 14, '0'), 9, 4) || '-' || substr(lpad(" cli ".CGC, 14, '0'), 13, 2)"          \
    " else substr(lpad(" cli ".CGC, 11, '0'), 1, 3) || '.' || substr(lpad(" cli ".CGC, 11, '0'), 4, 3) || '.' ||" \
    " substr(lpad(" cli ".CGC, 11, '0'), 7, 3) || '-' || substr(lpad(" cli ".CGC, 11, '0'), 10, 2) end"

// The first boleto number is a parameter that comes back as a column of each row.
// NUMERO_TITULO_BANCO is null unless numeros_vistos is 'S'. Titles with DATA_BAIXA set are left
// out, and the rest come by due date, then title number. In the customer's tax number lpad puts
// back leading zeros: for a 'J' customer 1234567000195 becomes 01.234.567/0001-95.
const QString kSqlBoletos = QStringLiteral(
    "select :numero_primeiro_boleto as numero_primeiro_boleto,\n"
    "       t.SEQUENCIAL_TITULO_RECEBER as sequencial_titulo_receber,\n"
    "       t.DATA_EMISSAO as DATA_EMISSAO,\n"
    "       t.NUMERO_TITULO as NUMERO_TITULO,\n"
    "       to_char(case when c.IMPRESSAO_VENCIMENTO_FAT = 'O' then t.DATA_VENCIMENTO_ORIGINAL\n"
    "                    else t.DATA_VENCIMENTO end, 'DD/MM/YYYY') as DATA_VENCIMENTO,\n"
    "       case when t.CODIGO_INDICE is null then t.VALOR\n"
    "            else round(t.VALOR * QUIRA_FIN.VALOR_INDICE(t.CODIGO_INDICE, SYSDATE), 2) end as VALOR,\n"
    "       nvl(cli.MORA, ec.MORA) as MORA,\n"
    "       t.MORA_DIARIA as MORA_DIARIA,\n"
    "       round(t.VALOR * t.PERCENTUAL_DESCONTO / 100, 2) as VALOR_DESCONTO,\n"
    "       t.DATA_DESCONTO as DATA_DESCONTO,\n"
    "       substr(emp.CNPJ, 1, 2) || '.' || substr(emp.CNPJ, 3, 3) || '.' || substr(emp.CNPJ, 6, 3) || '/' ||\n"
    "       substr(emp.CNPJ, 9, 4) || '-' || substr(emp.CNPJ, 13, 2) as CNPJ,\n"
    "       cli.RAZAO_SOCIAL || ', ' || " QUIRA_CGC_FORMATADO("cli") " as NOME_CGC_CLIENTE,\n"
    "       cli.RAZAO_SOCIAL as RAZAO_SOCIAL,\n"
    "       " QUIRA_CGC_FORMATADO("cli") " as CNPJ_CLIENTE,\n"
    "       nvl(cli.ENDERECO_COBRANCA, cli.ENDERECO) || ', ' || nvl(cli.NUMERO_COBRANCA, cli.NUMERO) as ENDERECO,\n"
    "       nvl(cli.BAIRRO_COBRANCA, cli.BAIRRO) as BAIRRO,\n"
    "       nvl(cli.CEP_COBRANCA, cli.CEP) as CEP,\n"
    "       nvl(cli.CIDADE_COBRANCA, cli.CIDADE) as CIDADE,\n"
    "       nvl(cli.UF_COBRANCA, cli.UF) as UF,\n"
    "       t.CODIGO_CLIENTE || '/' || t.CODIGO_REPRESENTANTE as CODIGO_CLIENTE_REPRESENTANTE,\n"
    "       t.CODIGO_CLIENTE as CODIGO_CLIENTE,\n"
    "       t.CODIGO_REPRESENTANTE as CODIGO_REPRESENTANTE,\n"
    "       ec.VALOR_MINIMO_BOLETO as VALOR_MINIMO_BOLETO,\n"
    "       ec.TAXA_ADICIONAL as TAXA_ADICIONAL,\n"
    "       ' ' as observacao_especie,\n"
    "       case when :numeros_vistos = 'S' then t.NUMERO_TITULO_BANCO end as NUMERO_TITULO_BANCO\n"
    "  from QUIRA_FIN.TITULO_RECEBER t\n"
    "  join QUIRA_FIN.CLIENTE cli on cli.CODIGO_CLIENTE = t.CODIGO_CLIENTE\n"
    "  join QUIRA_FIN.ESPECIE_COBRANCA ec on ec.SEQUENCIAL_ESPECIE_COBRANCA = t.SEQUENCIAL_ESPECIE_COBRANCA\n"
    "  join QUIRA_FIS.EMPRESA emp on emp.CODIGO_EMPRESA = t.CODIGO_EMPRESA\n"
    "  cross join QUIRA.CONFIG_QUIRA c\n"
    " where t.DATA_BAIXA is null\n"
    "   and t.SEQUENCIAL_TITULO_RECEBER in (select rt.SEQUENCIAL_TITULO_RECEBER\n"
    "         from QUIRA_FIN.RELACIONAMENTO_TITULO_RECEBER rt where rt.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida)\n"
    " order by t.DATA_VENCIMENTO, t.NUMERO_TITULO");
#undef QUIRA_CGC_FORMATADO

// These repeat the select list of kSqlBoletos in its order; a column added, moved or renamed there
// must be changed here too.
const char *const kColumns[] = {
    "numero_primeiro_boleto", "sequencial_titulo_receber", "DATA_EMISSAO", "NUMERO_TITULO", "DATA_VENCIMENTO",
    "VALOR", "MORA", "MORA_DIARIA", "VALOR_DESCONTO", "DATA_DESCONTO", "CNPJ", "NOME_CGC_CLIENTE",
    "RAZAO_SOCIAL", "CNPJ_CLIENTE", "ENDERECO", "BAIRRO", "CEP", "CIDADE", "UF",
    "CODIGO_CLIENTE_REPRESENTANTE", "CODIGO_CLIENTE", "CODIGO_REPRESENTANTE", "VALOR_MINIMO_BOLETO",
    "TAXA_ADICIONAL", "observacao_especie", "NUMERO_TITULO_BANCO",
};

// "a", "a e b", "a, b e c", as the clerk reads a list.
QString emLista(const QStringList &itens)
{
    // With no item or one there is nothing to put before " e ": the join gives an empty text or
    // the item itself, and last() is not called on an empty list.
    if (itens.size() < 2)
        return itens.join(QString());
    return itens.mid(0, itens.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" e ") + itens.last();
}

} // namespace

QStringList BoletoPrintDialog::columnNames()
{
    QStringList names;
    for (const char *c : kColumns)
        names << QLatin1String(c);
    return names;
}

// The bank's name is what follows the last " - " of the caption; a caption without one is taken
// whole. The invoices are read once, here, so one issued while the dialog is open is not listed.
BoletoPrintDialog::BoletoPrintDialog(BoletoEntry entry, const QString &caption, QWidget *parent)
    : QDialog(parent), m_entry(entry)
{
    setObjectName(QStringLiteral("F_Nota_Faturada_Detalhe_Impressao"));
    setWindowTitle(caption);
    // The menu's caption names the form's bank after its dash.
    m_bank = caption.section(QStringLiteral(" - "), -1).trimmed();
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    m_notas = new QComboBox(this);
    m_notas->setObjectName(QStringLiteral("CB_Nota"));
    form->addRow(QStringLiteral("Nota fiscal"), m_notas);
    m_primeiro = new QLineEdit(this);
    m_primeiro->setObjectName(QStringLiteral("E_Numero_Primeiro_Boleto"));
    // The validator limits what can be typed, but a field left empty still reaches imprime, which
    // checks the number again.
    m_primeiro->setValidator(new QIntValidator(1, 999999999, m_primeiro));
    form->addRow(QStringLiteral("Número do primeiro boleto"), m_primeiro);
    layout->addLayout(form);

    m_boletos.Name = QStringLiteral("Q_Impressao_Boleto");
    m_boletos.SQL.SetText(kSqlBoletos);
    m_source = std::make_unique<db::TDataSource>(&m_boletos);
    m_grid = new vcl::TDBGrid(QStringLiteral("DBGrid1"), this);
    m_grid->setColumns({{"NUMERO_TITULO", QStringLiteral("Título"), 90},
                        {"DATA_VENCIMENTO", QStringLiteral("Vencimento"), 90},
                        {"VALOR", QStringLiteral("Valor"), 90, Qt::AlignRight},
                        {"RAZAO_SOCIAL", QStringLiteral("Cliente"), 240},
                        {"NUMERO_TITULO_BANCO", QStringLiteral("Nº no banco"), 90, Qt::AlignRight}});
    m_grid->setReadOnly(true);
    m_grid->setDataSource(m_source.get());
    layout->addWidget(m_grid, 1);

    m_imprime = addActionButtons(this, layout, QStringLiteral("&Imprime"), QStringLiteral("B_Imprime"));
    connect(m_imprime, &QPushButton::clicked, this, [this] { imprime(); });

    // The dialog's printer as the ERP configures it for its boleto forms.
    configureFormPrinter(m_rdprint, QStringLiteral("RDprint"), 24, 82, textprinter::TFonteTamanho::S12cpp, this);
    // Both structures are given addresses of this dialog's own members, so they are usable only
    // while it lives.
    m_dataSet.Q_Impressao_Boleto = &m_boletos;
    m_printer.RDprint = &m_rdprint;

    // Each list entry carries two values: the key at 0, which openBoletos binds, and the invoice
    // number at 1, which selectInvoice looks for.
    db::TQuery notas(QStringLiteral("Host_Base"));
    notas.SQL.SetText(kSqlNotas);
    notas.Open();
    for (notas.First(); !notas.Eof(); notas.Next())
        m_notas->addItem(QStringLiteral("%1 - %2").arg(notas.FieldByName(QStringLiteral("NOTA_SAIDA"))->AsString(),
                                                       notas.FieldByName(QStringLiteral("RAZAO_SOCIAL"))->AsString()),
                         QVariantList{notas.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->AsLargeInt(),
                                      notas.FieldByName(QStringLiteral("NOTA_SAIDA"))->AsLargeInt()});
    // Connected only after the list is filled: the first addItem moves the current index from -1
    // to 0 and would run the query at once. The call below does that first load instead.
    connect(m_notas, &QComboBox::currentIndexChanged, this, [this] { openBoletos(); });
    openBoletos();
    resize(640, 360);
}

BoletoPrintDialog::~BoletoPrintDialog()
{
    // The grid is a child widget, destroyed by the base class after the members m_source and
    // m_boletos are gone, so it must let go of the source here.
    m_grid->setDataSource(nullptr);
}

bool BoletoPrintDialog::selectInvoice(qint64 notaSaida)
{
    for (int i = 0; i < m_notas->count(); ++i)
        if (m_notas->itemData(i).toList().value(1).toLongLong() == notaSaida) {
            m_notas->setCurrentIndex(i);
            // Choosing the index that is already current sends no signal, so the query is run here
            // as well; when the index does change, it runs twice.
            openBoletos();
            return true;
        }
    return false;
}

// The refreshes all go through here, with the first number as typed at that moment. It is bound as
// text, even when blank; only imprime checks it.
void BoletoPrintDialog::openBoletos(bool numerosVistos)
{
    m_boletos.Close();
    m_boletos.ParamByName(QStringLiteral("numeros_vistos"))
        ->SetAsString(numerosVistos ? QStringLiteral("S") : QStringLiteral("N"));
    m_boletos.ParamByName(QStringLiteral("numero_primeiro_boleto"))->SetAsString(m_primeiro->text().trimmed());
    // With no invoice in the list the index is -1, and an empty value is bound in place of a key.
    m_boletos.ParamByName(QStringLiteral("sequencial_nota_saida"))
        ->SetValue(m_notas->currentIndex() < 0 ? QVariant() : m_notas->currentData().toList().value(0));
    m_boletos.Open();
    m_boletos.FieldByName(QStringLiteral("VALOR"))->DisplayFormat = QStringLiteral("#,##0.00");
}

// The order matters: check the first number, reread the titles, note their bank numbers, settle
// the renumbering, call the entry, reread, record. The early returns set m_naoImpresso, cleared
// first so that an earlier reason does not linger.
void BoletoPrintDialog::imprime()
{
    bool ok = false;
    const qint64 primeiro = m_primeiro->text().trimmed().toLongLong(&ok);
    m_naoImpresso.clear();
    if (!ok || primeiro < 1) {
        m_naoImpresso = QStringLiteral("o número do primeiro boleto não foi informado.");
        vcl::MessageDlg(QStringLiteral("Informe o número do primeiro boleto."), vcl::MsgType::Warning, vcl::mbOK);
        m_primeiro->setFocus();
        return;
    }
    // The grid may have been open for a while: rereading picks up bank numbers given elsewhere
    // since, and the first number now in the field.
    openBoletos();
    // Noted while the numbers are visible: the branch below may reopen the query without them, and
    // keepPrints would then see old numbers as new ones.
    const BankNumbers before = bankNumbers(m_boletos);
    if (emImpressao()) {
        // The module tells that run first; the entry is given no number the clerk agreed to
        // replace, so that a title numbered meanwhile is refused, not numbered again unasked.
        openBoletos(false);
    } else if (!confirmaNovosNumeros()) {
        m_naoImpresso = QStringLiteral("a nova numeração dos títulos já impressos não foi confirmada.");
        return;
    }
    ImpressaoBoletoDataSet *dataSet = &m_dataSet;
    ImpressaoBoletoPrinter *printer = &m_printer;
    m_entry(&dataSet, &printer);
    // Read again with the bank numbers shown, so that those the entry wrote can be compared; if
    // none changed, keepPrints stores nothing. With 3 titles and first number 500, only changes to
    // 500, 501 or 502 are recorded.
    openBoletos();
    keepPrints(before, bankNumbers(m_boletos), m_bank, primeiro, m_boletos.RecordCount());
}

bool BoletoPrintDialog::emImpressao()
{
    // A run that holds the titles, or was cut off with them, is the module's to tell first:
    // it refuses the entry while the clerk has a run's boletos to check.
    db::TField *chave = m_boletos.FieldByName(QStringLiteral("sequencial_titulo_receber"));
    bool algum = false;
    // Stops at the first title held by a run; each row tested costs a query of its own.
    for (m_boletos.First(); !m_boletos.Eof() && !algum; m_boletos.Next())
        algum = inAPrintRun(chave->AsLargeInt());
    m_boletos.First();
    return algum;
}

bool BoletoPrintDialog::confirmaNovosNumeros()
{
    // A title printed with a bank number is a boleto the bank may already hold: another
    // number makes it a second boleto for the same title.
    // Each named with the number it holds and the bank whose form gave it, where the host
    // kept it: on another bank's form the clerk would not tell which bank holds the boleto.
    QStringList impressos;
    db::TField *chave = m_boletos.FieldByName(QStringLiteral("sequencial_titulo_receber"));
    db::TField *numero = m_boletos.FieldByName(QStringLiteral("NUMERO_TITULO"));
    db::TField *noBanco = m_boletos.FieldByName(QStringLiteral("NUMERO_TITULO_BANCO"));
    for (m_boletos.First(); !m_boletos.Eof(); m_boletos.Next()) {
        const QString dado = noBanco->AsString().trimmed();
        if (dado.isEmpty())
            continue;
        const QString banco = bankOfPrint(chave->AsLargeInt(), dado);
        // Both texts go in through one arg call, so a % sign inside a title number is not taken
        // for a place marker. Title 1001 holding number 500 reads "1001 (nº 500)", with the bank
        // added when it is known.
        impressos << (banco.isEmpty() ? QStringLiteral("%1 (nº %2)").arg(numero->AsString().trimmed(), dado)
                                      : QStringLiteral("%1 (nº %2 do %3)").arg(numero->AsString().trimmed(), dado, banco));
    }
    m_boletos.First();
    if (impressos.isEmpty())
        return true;
    const QString texto =
        (impressos.size() == 1 ? QStringLiteral("O título %1 já foi impresso com número do banco.")
                               : QStringLiteral("Os títulos %1 já foram impressos com número do banco."))
            .arg(emLista(impressos))
        + QStringLiteral("\rImprimir de novo dá um novo número a cada título e o banco terá dois boletos para ele.\r"
                         "Deseja imprimir assim mesmo?");
    // A second boleto for a title cannot be taken back: Enter answers No.
    return vcl::MessageBox(texto, vcl::kCaptionConfirmacao, vcl::MsgType::Confirmation, vcl::mbYesNo, vcl::mbNo)
           == vcl::mrYes;
}

} // namespace host
