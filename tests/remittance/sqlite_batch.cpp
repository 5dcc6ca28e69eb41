/*
 * Sets up a database holding one payment batch, runs a remittance writer on it and reads back what
 * the run left. The constructor stores the company, supplier, bank, account and batch 77 and
 * selects that batch; addItems then gives it titles, and send calls the writer through the form
 * and dialog that the host entry opened. The verb chosen at construction decides both the layout
 * in the bank's row and the payment codes of the items, so the two agree. Tests add items before
 * sending and then judge by log(), by value() and by the files in the batch's folder.
 */
#include "tests/remittance/sqlite_batch.h"

#include "src/remittance/host_form_data.h"

#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/rtl/abort.h"

namespace quira::remittance::testing {

namespace {

// A verb given by the test wins; otherwise the bank's number picks one, and a bank not in the list
// gets the general one: 341 gives "itau", 104 gives "cnab240".
QString verbOf(int bank, const char *verb)
{
    if (verb)
        return QString::fromLatin1(verb);
    const std::pair<int, const char *> own[] = {{341, "itau"}, {237, "bradesco-cnab240"}, {1, "brasil"},
                                                {33, "santander"}, {356, "real"}, {399, "hsbc"}};
    const char *name = "cnab240";
    for (const auto &[code, entry] : own)
        if (code == bank)
            name = entry;
    return QString::fromLatin1(name);
}

// The banks' own layouts: the layout their register row names, their codes of a credit,
// a TED and a slip of another bank, and what each asks of these items beyond the rows
// every batch has.
struct OwnLayout {
    // The key ownLayout searches by; it has to equal the verb the batch was built with.
    const char *verb;
    // Stored in LEIAUTE_PAGFOR of the paying bank's row; verbs without an entry here get "CNAB
    // 240".
    const char *layout;
    const char *credit, *ted, *slip;
    // SQL run once the items are inserted, several statements parted by semicolons; an empty
    // string means nothing to add.
    const char *completion;
};
// The where clauses of a completion repeat the codes of their own row, so a code changed in one
// place must be changed in the other, or the update finds no item.
const OwnLayout kOwnLayouts[] = {
    {"bradesco", "CNAB 500", "01", "08", "31", ""},
    {"bradesco-v2", "CNAB 500", "01", "08", "31", ""},
    {"unibanco", "CNAB 320", "01", "02", "31",
     "update QUIRA_FIN.TITULO_PAGAR_MODALIDADE set CODIGO_COMPENSACAO = '7' where MODALIDADE_PAGAMENTO in ('01', '02');"
     "update QUIRA_FIN.TITULO_PAGAR_MODALIDADE set CODIGO_BANCO_FORNECEDOR = '409' where MODALIDADE_PAGAMENTO = '02';"
     "update QUIRA_FIN.TITULO_PAGAR_MODALIDADE set NOSSO_NUMERO = '12345678901' where MODALIDADE_PAGAMENTO = '31'"},
    {"safra", "CNAB 400", "CC", "TED", "CAB",
     "update QUIRA_FIN.TITULO_PAGAR_MODALIDADE set TIPO_DOCUMENTO = 'NF';"
     "update QUIRA_FIN.TITULO_PAGAR_MODALIDADE set NOSSO_NUMERO = '12345678',"
     " CODIGO_BARRA_BOLETO = '34191100100000100350000912345678901234567000' where MODALIDADE_PAGAMENTO = 'CAB'"},
    {"citibank", "CNAB 600", "071", "083", "081",
     "update QUIRA_FIN.TITULO_PAGAR_MODALIDADE set TIPO_DOCUMENTO = '01';"
     "update QUIRA_FIN.TITULO_PAGAR_MODALIDADE set CODIGO_COMPENSACAO = '700' where MODALIDADE_PAGAMENTO = '071';"
     "update QUIRA_FIN.TITULO_PAGAR_MODALIDADE set LINHA_DIGITAVEL_BOLETO = '34190912345678901234556700000009310010000010035'"
     " where MODALIDADE_PAGAMENTO = '081'"},
};

// Null means the bank is sent in CNAB 240, and the callers then fall back on that layout's codes.
const OwnLayout *ownLayout(const QString &verb)
{
    for (const OwnLayout &l : kOwnLayouts)
        if (verb == QLatin1String(l.verb))
            return &l;
    return nullptr;
}

} // namespace

// The verb must be one that findRemittanceEntry knows, as its result is dereferenced at once. The
// rows are stored before the batch is selected, because the selection needs them.
SqliteBatch::SqliteBatch(int bank, const char *verb)
    : module(test::DbFixtureOptions{false, QStringLiteral("Data_Base"), {}}),
      sending(*host::findRemittanceEntry(verbOf(bank, verb)), 1), form(sending.form()), dialog(sending.dialog()),
      m_bank(bank), m_verb(verbOf(bank, verb))
{
    const OwnLayout *own = ownLayout(m_verb);
    host.AdoptEngine(module.database().EngineHandle());
    // The bank's number fills every %1 first; the folder and the layout then go in together, so a
    // percent sign in the folder's path is not taken for a placeholder. Other methods rely on
    // these keys: supplier 500 and batch 77 are written into the inserts of addItems. The batch
    // starts in state 'A', which a test compares with the state after the run.
    exec(QStringLiteral(
        "insert into QUIRA.CONFIG_QUIRA (VALIDAR_CNPJ_CPF) values (1);"
        "insert into QUIRA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CNPJ, TIPO_PESSOA, ENDERECO, NUMERO, CIDADE, UF, CEP)"
        " values (1, 'Quira Indústria Ltda', '11222333000181', 'J', 'Rua das Flores', '100', 'São Paulo', 'SP', '01310-100');"
        "insert into QUIRA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, TIPO_PESSOA, RAZAO_SOCIAL, CGC, ENDERECO, NUMERO, BAIRRO,"
        " CIDADE, CEP, UF, EMAIL) values (500, 'J', 'Fornecedora Ação Ltda', '11.444.777/0001-61', 'Av. São João', '1500',"
        " 'Centro', 'Ribeirão Preto', '14010-100', 'SP', 'financeiro@acao.com.br');"
        "insert into QUIRA_FIN.BANCO (CODIGO_BANCO, NOME, CODIGO_ISPB, LEIAUTE_PAGFOR, VERSAO_LEIAUTE_ARQUIVO_PAGFOR,"
        " VERSAO_LEIAUTE_LOTE_PAGFOR, DENSIDADE_GRAVACAO_PAGFOR) values (%1, 'BANCO DA CONTA', '12345678', '%3',"
        " '081', '042', '01600');"
        "insert into QUIRA_FIN.AGENCIA (SEQUENCIAL_AGENCIA, CODIGO_BANCO, CODIGO_AGENCIA, DIGITO_AGENCIA, NOME)"
        " values (5, %1, '0350', '1', 'Agência Paulista');"
        "insert into QUIRA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_EMPRESA, SEQUENCIAL_AGENCIA,"
        " NUMERO_CONTA, DIGITO_CONTA, NOME_CONTA, CNPJ, CODIGO_CONVENIO_PAGFOR)"
        " values (5, 1, 5, '12345', '7', 'Conta Movimento', '11.222.333/0001-81', '123456');"
        "insert into QUIRA_FIN.PARAMETRO_PAGAMENTO_ELETRONICO (SEQUENCIAL_CONTA_CORRENTE, DIRETORIO_ARQUIVO_REMESSA,"
        " NUMERO_PAGAMENTO, SEQUENCIAL_PAGA_ELETRONICO) values (5, '%2/', 12, 7);"
        "insert into QUIRA_FIN.PARAMETRO_PAGAMENTO_ELETRONICO (SEQUENCIAL_CONTA_CORRENTE, SEQUENCIAL_PAGA_ELETRONICO)"
        " values (6, 40);"
        "insert into QUIRA_FIN.PAGAMENTO_ELETRONICO (SEQUENCIAL_PAGAMENTO, CODIGO_EMPRESA, SEQUENCIAL_CONTA_CORRENTE,"
        " DATA, DATA_PAGAMENTO, NUMERO_PAGAMENTO, TIPO, SITUACAO, REMESSA_PIX)"
        " values (77, 1, 5, TO_DATE('14/12/2026', 'DD/MM/YYYY'), TO_DATE('15/12/2026', 'DD/MM/YYYY'), 12, 'E', 'A', 0)")
             .arg(bank)
             .arg(dir.path(), QString::fromLatin1(own ? own->layout : "CNAB 240")));
    // The payees' banks, for their ISPB codes.
    for (const char *payee : {"237", "341"})
        exec(QStringLiteral("insert into QUIRA_FIN.BANCO (CODIGO_BANCO, NOME, CODIGO_ISPB) select %1, 'BANCO %1', '6%1000'"
                            " from DUAL where not exists (select 1 from QUIRA_FIN.BANCO where CODIGO_BANCO = %1)")
                 .arg(QString::fromLatin1(payee)));
    sending.dialog().OpenDialog1.Execute = nullptr;
    sending.selectBatch(77);
}

// The form's queries may still be open after a run, so they are closed while the engine is
// attached; the module's database outlives this body, being a member.
SqliteBatch::~SqliteBatch()
{
    for (db::TQuery *q : {form.Q_Pagamento, form.Q_Parametro, form.Q_Arquivo, form.Q_Remessa, form.Q_Lote})
        q->Close();
    host.DetachEngine();
}

void SqliteBatch::exec(const QString &sql) { module.exec(sql); }

QVariant SqliteBatch::value(const QString &sql) { return module.value(sql); }

// Adds titles 1 to `items`, each with one modality row and one batch item. The numbering starts at
// 1 on every call, so a second call would repeat the keys of the first.
void SqliteBatch::addItems(int items)
{
    db::TDatabase &database = module.database();
    database.StartTransaction();
    db::TQuery title(QStringLiteral("Data_Base"));
    // The parameter :titulo serves as the title's key and as the id of its modality, which keeps
    // the rows joined one to one.
    title.SQL.SetText(QStringLiteral(
        "insert into QUIRA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, NUMERO_TITULO, ORIGEM,"
        " CODIGO_FORNECEDOR, DATA_EMISSAO, DATA_VENCIMENTO_ORIGINAL, DATA_VENCIMENTO, VALOR, MODALIDADE_PAGAMENTO,"
        " CODIGO_BANCO, FINALIDADE_DOC, ID_TITULO_PAGAR_MODALIDADE) values (:titulo, 1, :numero, 'M', 500,"
        " TO_DATE('01/12/2026', 'DD/MM/YYYY'), TO_DATE('15/12/2026', 'DD/MM/YYYY'), TO_DATE('15/12/2026', 'DD/MM/YYYY'),"
        " :valor, :modalidade, :pagador, :finalidade, :titulo)"));
    db::TQuery modality(QStringLiteral("Data_Base"));
    // Bar code parts are given to every item, slip or not; the whole code or typed line is left
    // out here and comes from a later update where a layout needs it.
    modality.SQL.SetText(QStringLiteral(
        "insert into QUIRA_FIN.TITULO_PAGAR_MODALIDADE (ID_TITULO_PAGAR_MODALIDADE, SEQUENCIAL_TITULO_PAGAR, CODIGO_BANCO,"
        " CODIGO_BANCO_MODALIDADE, MODALIDADE_PAGAMENTO, DESCRICAO_MODALIDADE, FINALIDADE_DOC, CODIGO_BANCO_FORNECEDOR,"
        " CODIGO_AGENCIA_FORNECEDOR, DIGITO_AGENCIA_FORNECEDOR, CONTA_CORRENTE_FORNECEDOR, DIGITO_CONTA_FORNECEDOR,"
        " RAZAO_SOCIAL_FAVORECIDO, TIPO_PESSOA_FAVORECIDO, CNPJ_CPF_FAVORECIDO, VALOR, VALOR_DOCUMENTO, CODIGO_COMPENSACAO,"
        " DIGITO_CODIGO_BARRA, FATOR_VENCIMENTO, CAMPO_LIVRE, CODIGO_INDICE)"
        " values (:titulo, :titulo, :pagador, :pagador, :modalidade, 'Pagamento', :finalidade, :banco, '1234', '5', '98765',"
        " '1X', 'FORNECEDORA ACAO LTDA', 'J', '11.444.777/0001-61', :valor, :valor, :camara, '3', '1001',"
        " '0000912345678901234567000', 9)"));
    db::TQuery item(QStringLiteral("Data_Base"));
    item.SQL.SetText(QStringLiteral(
        "insert into QUIRA_FIN.ITEM_PAGAMENTO_ELETRONICO (SEQUENCIAL_ITEM_PAGAMENTO, SEQUENCIAL_PAGAMENTO,"
        " SEQUENCIAL_TITULO_PAGAR, ID_TITULO_PAGAR_MODALIDADE) values (:item, 77, :titulo, :titulo)"));
    const OwnLayout *own = ownLayout(m_verb);
    for (int i = 1; i <= items; ++i) {
        // The slip test comes before the TED test below: item 77, divisible by both 11 and 7, is a
        // slip.
        const bool slip = i % 11 == 0;
        const char *ted = own ? own->ted : m_bank == 1 || m_bank == 33 ? "03" : "41";
        // For Itaú items 1, 7 and 11 get "01", "41" and "31"; for Safra the same items get "CC",
        // "TED" and "CAB".
        const char *modalidade = slip ? (own ? own->slip : "31") : i % 7 == 0 ? ted : own ? own->credit : "01";
        // Both payee banks occur in a batch of three items or more: items 1 and 2 are paid at 237,
        // item 3 at 341.
        const QString banco = slip || i % 3 == 0 ? QStringLiteral("341") : QStringLiteral("237");
        // Values run from 100,35 to 999,35 and repeat after 900 items: item 1 is 101,35, item 899
        // is 999,35 and item 900 is 100,35.
        const double valor = double(100 + i % 900) + 0.35;
        // Title and modality take these from one place, so their value, code and purpose cannot
        // differ.
        for (db::TQuery *q : {&title, &modality}) {
            q->ParamByName(QStringLiteral("titulo"))->SetValue(i);
            q->ParamByName(QStringLiteral("valor"))->SetValue(valor);
            q->ParamByName(QStringLiteral("modalidade"))->SetValue(QString::fromLatin1(modalidade));
            q->ParamByName(QStringLiteral("pagador"))->SetValue(m_bank);
            q->ParamByName(QStringLiteral("finalidade"))->SetValue(slip ? QStringLiteral("98") : QStringLiteral("20"));
        }
        title.ParamByName(QStringLiteral("numero"))->SetValue(QStringLiteral("%1").arg(i));
        title.ExecSQL();
        modality.ParamByName(QStringLiteral("banco"))->SetValue(banco);
        // Follows the sevens alone, so slip 77 carries "018" as well.
        modality.ParamByName(QStringLiteral("camara"))->SetValue(i % 7 == 0 ? QStringLiteral("018") : QString());
        modality.ExecSQL();
        item.ParamByName(QStringLiteral("item"))->SetValue(100000 + i);
        item.ParamByName(QStringLiteral("titulo"))->SetValue(i);
        item.ExecSQL();
    }
    // After the loop, because an update reaches only rows already inserted, and before the commit,
    // so the batch is stored complete in one transaction.
    if (own && *own->completion)
        exec(QString::fromLatin1(own->completion));
    // Santander's segment J carries a slip's code only as the modality stores it, so its
    // slips keep one.
    if (!own && m_bank == 33)
        exec(QStringLiteral("update QUIRA_FIN.TITULO_PAGAR_MODALIDADE set"
                            " CODIGO_BARRA_BOLETO = '34194100100000100350000912345678901234567000'"
                            " where MODALIDADE_PAGAMENTO = '31'"));
    database.Commit();
}

namespace {

// Drops the preview of the log report, as no one is there to look at it; tests read the log's rows
// with log() instead.
class QuietReport : public LogReport {
public:
    void preview(const LogReportLabels &, const LogKey &) override {}
};

} // namespace

// Wraps the form and dialog in fresh adapters for this one run. The writer's RunResult is not
// kept, so a test learns the outcome from the database and the files.
void SqliteBatch::send(RunResult (*writer)(RunEnvironment &))
{
    HostFormData data(form);
    HostSenha senha(dialog);
    VclMessages messages;
    QuietReport report;
    RunEnvironment env{data, senha, messages, report};
    // EAbort is the VCL's silent way to give up, so it counts as a finished run whose log can
    // still be read; any other exception goes on to the test.
    try {
        writer(env);
    } catch (const rtl::EAbort &) {
    }
}

// Joins the texts into one string to be searched; rows without a text are left out, and a log with
// none gives an empty string.
QString SqliteBatch::log()
{
    // In the order the rows were written, which LISTAGG's own order (by value) is not.
    return test::rowsOf(module.database(),
                        QStringLiteral("select OBSERVACAO from QUIRA_FIN.LOG_REMESSA_PAGFOR where OBSERVACAO is not null"
                                       " order by ROWID"))
        .join(QStringLiteral(" | "));
}

} // namespace quira::remittance::testing
