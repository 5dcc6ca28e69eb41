/*
 * Builds the state a cheque-printing test runs against and drives the screen as a user would.
 * ChequeFixture starts from a fixed set of rows, pinned clocks and a global search form, and tests
 * then add movements and titles by direct inserts. The screen is created the first time something
 * asks for it, so rows come first, then the account choice, the numbering and the queued answers.
 * Results are read back from the database, the screen's list or the shared recorder. TelaDemo does
 * the same in one step on a different starting database.
 */
#include "tests/printing/cheques/cheque_fixture.h"

#include "src/framework/pesquisa_global.h"

#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/rtl/clock.h"
#include "platform/vcl/control_events.h"
#include "platform/vcl/db_grid.h"
#include "platform/vcl/num_edit.h"

#include <QLineEdit>

namespace quira::printing::test {

namespace {

// The account rows must agree with kItau, kBradesco, kTresPorFolha and kSemLeiaute in the header,
// which repeat their key, bank, agency and number: account 3 belongs to agency 3, which is bank 1
// and code '0001'. Change both together, or escolhe will type an account that the database doesn't
// have. Banks 1 and 999 name no SEQUENCIAL_CONTA_CORRENTE, so neither has a default account set
// here.
const QStringList kLinhas = {
    "INSERT INTO QUIRA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CIDADE) VALUES (1, 'Empresa Um', 'São Paulo')",
    "INSERT INTO QUIRA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CIDADE) VALUES (2, 'Empresa Dois', 'Curitiba')",
    "INSERT INTO QUIRA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CIDADE) VALUES (3, 'Empresa Três', 'Londrina')",
    "INSERT INTO QUIRA_FIN.PARAMETROS (ID_PARAMETRO, CODIGO_EMPRESA, IMPRIMIR_VALOR_EXTENSO) VALUES (1, 1, 0)",
    "INSERT INTO QUIRA_FIN.PARAMETROS (ID_PARAMETRO, CODIGO_EMPRESA, IMPRIMIR_VALOR_EXTENSO) VALUES (2, 2, 1)",
    "INSERT INTO QUIRA_FIN.BANCO (CODIGO_BANCO, NOME, SEQUENCIAL_CONTA_CORRENTE, QUANTIDADE_LINHAS, LARGURA,"
    " QUANTIDADE_CHEQUES, IMPRESSAO_OITAVOS, LINHA_VALOR, COLUNA_VALOR, LINHA_EXTENSO1, COLUNA_EXTENSO1, LINHA_EXTENSO2,"
    " COLUNA_EXTENSO2, LINHA_NOMINAL, COLUNA_NOMINAL, LINHA_DATA, COLUNA_DATA, LINHA_ANO, COLUNA_ANO)"
    " VALUES (341, 'BANCO ITAU SA', 1, 24, 80, 1, 0, 2, 60, 4, 14, 6, 2, 8, 6, 10, 36, 10, 70)",
    "INSERT INTO QUIRA_FIN.BANCO (CODIGO_BANCO, NOME, SEQUENCIAL_CONTA_CORRENTE, QUANTIDADE_LINHAS, LARGURA,"
    " QUANTIDADE_CHEQUES, IMPRESSAO_OITAVOS, LINHA_VALOR, COLUNA_VALOR, LINHA_EXTENSO1, COLUNA_EXTENSO1, LINHA_EXTENSO2,"
    " COLUNA_EXTENSO2, LINHA_NOMINAL, COLUNA_NOMINAL, LINHA_DATA, COLUNA_DATA, LINHA_ANO, COLUNA_ANO)"
    " VALUES (237, 'BANCO BRADESCO SA', 2, 32, 80, 2, 1, 3, 60, 6, 14, 9, 2, 12, 6, 15, 36, 15, 70)",
    "INSERT INTO QUIRA_FIN.BANCO (CODIGO_BANCO, NOME, QUANTIDADE_LINHAS, LARGURA, QUANTIDADE_CHEQUES, LINHA_VALOR,"
    " COLUNA_VALOR, LINHA_EXTENSO1, COLUNA_EXTENSO1, LINHA_EXTENSO2, COLUNA_EXTENSO2, LINHA_NOMINAL, COLUNA_NOMINAL,"
    " LINHA_DATA, COLUNA_DATA, LINHA_ANO, COLUNA_ANO)"
    " VALUES (1, 'BANCO DO BRASIL SA', 24, 70, 3, 2, 50, 4, 10, 6, 2, 8, 4, 10, 30, 10, 62)",
    "INSERT INTO QUIRA_FIN.BANCO (CODIGO_BANCO, NOME, QUANTIDADE_LINHAS, LARGURA, QUANTIDADE_CHEQUES, IMPRESSAO_OITAVOS)"
    " VALUES (999, 'BANCO NOVO SA', 0, 0, 0, 0)",
    "INSERT INTO QUIRA_FIN.AGENCIA (SEQUENCIAL_AGENCIA, CODIGO_BANCO, CODIGO_AGENCIA, NOME) VALUES (1, 341, '0350', 'Agência Paulista')",
    "INSERT INTO QUIRA_FIN.AGENCIA (SEQUENCIAL_AGENCIA, CODIGO_BANCO, CODIGO_AGENCIA, NOME) VALUES (2, 237, '1234', 'Agência Curitiba')",
    "INSERT INTO QUIRA_FIN.AGENCIA (SEQUENCIAL_AGENCIA, CODIGO_BANCO, CODIGO_AGENCIA, NOME) VALUES (3, 1, '0001', 'Agência Londrina')",
    "INSERT INTO QUIRA_FIN.AGENCIA (SEQUENCIAL_AGENCIA, CODIGO_BANCO, CODIGO_AGENCIA, NOME) VALUES (4, 999, '9999', 'Agência Nova')",
    "INSERT INTO QUIRA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_EMPRESA, SEQUENCIAL_AGENCIA, NUMERO_CONTA, NOME)"
    " VALUES (1, 1, 1, '12345', 'Conta Movimento Itaú')",
    "INSERT INTO QUIRA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_EMPRESA, SEQUENCIAL_AGENCIA, NUMERO_CONTA, NOME)"
    " VALUES (2, 2, 2, '67890', 'Conta Movimento Bradesco')",
    "INSERT INTO QUIRA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_EMPRESA, SEQUENCIAL_AGENCIA, NUMERO_CONTA, NOME)"
    " VALUES (3, 1, 3, '11111', 'Conta Londrina')",
    "INSERT INTO QUIRA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_EMPRESA, SEQUENCIAL_AGENCIA, NUMERO_CONTA, NOME)"
    " VALUES (4, 1, 4, '44444', 'Conta Nova')",
    "INSERT INTO QUIRA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, ENDERECO, NUMERO, CIDADE, UF, CGC,"
    " CODIGO_CONTA_CONTABIL) VALUES (1, 'Fornecedor Alfa Ltda', 'Rua Um', '10', 'Campinas', 'SP', '11.111.111/0001-11', 2101)",
    "INSERT INTO QUIRA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, ENDERECO, NUMERO, CIDADE, UF, CGC,"
    " CODIGO_CONTA_CONTABIL) VALUES (2, 'Fornecedor Beta S.A.', 'Avenida Dois', '200', 'Santos', 'SP', '22.222.222/0001-22', 2102)",
    "INSERT INTO QUIRA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, CODIGO_CONTA_CONTABIL) VALUES (1, 'Cliente Gama', 1301)",
    "INSERT INTO QUIRA_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO) VALUES (1, 'DUP', 'Duplicata')",
    "INSERT INTO QUIRA_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO) VALUES (2, 'REC', 'Recibo')",
    "INSERT INTO QUIRA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO)"
    " VALUES (1, 'Reforma do barracão de máquinas da sede - etapa 2')",
    "BEGIN QUIRA.PKG_QUIRA.SET_EMPRESA(1); END;",
};

} // namespace

// The database member is filled before this body runs, so the inserts at the end of it already
// find their account and company.
ChequeFixture::ChequeFixture() : db(kLinhas)
{
    // Both clocks stand still at 10:00 on 5 March 2024, the same day as Movimento's default date,
    // so dates on the forms don't depend on when the tests run.
    rtl::Clock::setServerSource([] { return QDateTime(QDate(2024, 3, 5), QTime(10, 0)); });
    rtl::Clock::setWorkstationSource([] { return QDateTime(QDate(2024, 3, 5), QTime(10, 0)); });
    // A raw global that this fixture owns: the destructor deletes it and sets it back to null.
    framework::F_PesquisaGlobal = new framework::TF_PesquisaGlobal;
    // It is held in an optional so that it is built here, after the clocks and the search form; a
    // plain member would be built before this body.
    setup.emplace();
    // Movements 901 to 903 take documents 39 to 41 on account 1, each for 10.00 and dated 1
    // February 2024. Tests should give their own cheques other keys.
    for (const auto &[chave, documento] : {std::pair{901, "39"}, {902, "40"}, {903, "41"}})
        cheque({chave, 1, QStringLiteral("Impresso"), 10, QDate(2024, 2, 1), 1, QString::fromLatin1(documento)});
}

ChequeFixture::~ChequeFixture()
{
    // Members are destroyed only after this body ends, so without the explicit reset the screen
    // would outlive the search form and the clock sources removed below.
    m_tela.reset();
    delete framework::F_PesquisaGlobal;
    framework::F_PesquisaGlobal = nullptr;
    // The sources are set through static calls and would otherwise carry the fixed time over into
    // whatever test runs next in the process.
    rtl::Clock::setServerSource(nullptr);
    rtl::Clock::setWorkstationSource(nullptr);
}

// Writes one bank movement, its kind fixed as 'CHE', straight into the table without touching the
// screen. The fields left out of the argument take Movimento's defaults, among them document "-",
// which stands for a cheque not numbered yet.
void ChequeFixture::cheque(const Movimento &m)
{
    db::TQuery q(QStringLiteral("Data_Base"));
    q.SQL.SetText(QStringLiteral(
        "INSERT INTO QUIRA_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CONTA_CORRENTE,"
        " CODIGO_ESPECIE_MOVIMENTO, DOCUMENTO, NOMINAL, VALOR, DATA, IMPRIME_RECIBO, CODIGO_EMPRESA)"
        " VALUES (:chave, :conta, 'CHE', :documento, :nominal, :valor, :data, :recibo, :empresa)"));
    q.ParamByName(QStringLiteral("chave"))->SetAsLargeInt(m.chave);
    q.ParamByName(QStringLiteral("conta"))->SetAsInteger(m.conta);
    q.ParamByName(QStringLiteral("documento"))->SetAsString(m.documento);
    q.ParamByName(QStringLiteral("nominal"))->SetAsString(m.nominal);
    q.ParamByName(QStringLiteral("valor"))->SetAsFloat(m.valor);
    q.ParamByName(QStringLiteral("data"))->SetAsDate(m.data);
    q.ParamByName(QStringLiteral("recibo"))->SetAsInteger(m.recibo);
    q.ParamByName(QStringLiteral("empresa"))->SetAsInteger(m.empresa);
    q.ExecSQL();
}

// Writes two rows under the same key t.chave, the title and its payment, and the payment links the
// title to the cheque t.movimento. One call therefore means one title paid by one cheque.
void ChequeFixture::titulo(const Titulo &t)
{
    db::TQuery q(QStringLiteral("Data_Base"));
    q.SQL.SetText(QStringLiteral(
        "INSERT INTO QUIRA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, NUMERO_TITULO, NUMERO_TITULO_BANCO,"
        " ORIGEM, CODIGO_FORNECEDOR, CODIGO_CLIENTE, SEQUENCIAL_ESPECIE_TITULO, CODIGO_BANCO, DATA_VENCIMENTO, VALOR)"
        " VALUES (:chave, :empresa, :numero, :banco_numero, :origem, :fornecedor, :cliente, :especie, :banco, :vencimento,"
        " :valor)"));
    // Zero becomes an invalid QVariant, so the column holds no code instead of a code 0. Since
    // fornecedor defaults to 1, a title meant for a customer alone has to set it to 0 as well as
    // setting cliente. The kind doesn't pass through here and is written as given.
    const auto nuloSeZero = [](int v) { return v == 0 ? QVariant() : QVariant(v); };
    q.ParamByName(QStringLiteral("chave"))->SetAsLargeInt(t.chave);
    q.ParamByName(QStringLiteral("empresa"))->SetAsInteger(t.empresa);
    q.ParamByName(QStringLiteral("numero"))->SetAsString(t.numero);
    q.ParamByName(QStringLiteral("banco_numero"))->SetAsString(t.numeroBanco);
    q.ParamByName(QStringLiteral("origem"))->SetAsString(t.origem);
    q.ParamByName(QStringLiteral("fornecedor"))->SetValue(nuloSeZero(t.fornecedor));
    q.ParamByName(QStringLiteral("cliente"))->SetValue(nuloSeZero(t.cliente));
    q.ParamByName(QStringLiteral("especie"))->SetAsInteger(t.especie);
    q.ParamByName(QStringLiteral("banco"))->SetValue(nuloSeZero(t.banco));
    q.ParamByName(QStringLiteral("vencimento"))->SetAsDate(t.vencimento);
    q.ParamByName(QStringLiteral("valor"))->SetAsFloat(t.valor);
    q.ExecSQL();
    // The names :chave and :liquido each appear twice in this statement but are bound once, so the
    // payment's key equals the title's and VALOR equals VALOR_LIQUIDO.
    db::TQuery p(QStringLiteral("Data_Base"));
    p.SQL.SetText(QStringLiteral(
        "INSERT INTO QUIRA_FIN.PAGAMENTO_TITULO (SEQUENCIAL_PAGAMENTO_TITULO, SEQUENCIAL_TITULO_PAGAR,"
        " SEQUENCIAL_MOVIMENTO_BANCARIO, VALOR, VALOR_BRUTO, ACRESCIMO1, ACRESCIMO2, DESCONTO1, DESCONTO2, VALOR_LIQUIDO)"
        " VALUES (:chave, :chave, :movimento, :liquido, :bruto, :acrescimo, :acrescimo2, :desconto, :desconto2, :liquido)"));
    p.ParamByName(QStringLiteral("chave"))->SetAsLargeInt(t.chave);
    p.ParamByName(QStringLiteral("movimento"))->SetAsLargeInt(t.movimento);
    p.ParamByName(QStringLiteral("bruto"))->SetAsFloat(t.valor);
    p.ParamByName(QStringLiteral("acrescimo"))->SetAsFloat(t.acrescimo);
    p.ParamByName(QStringLiteral("desconto"))->SetAsFloat(t.desconto);
    p.ParamByName(QStringLiteral("acrescimo2"))->SetAsFloat(t.acrescimo2);
    p.ParamByName(QStringLiteral("desconto2"))->SetAsFloat(t.desconto2);
    // The net is the title plus both additions less both discounts: 100 with additions 5 and 1 and
    // discounts 3 and 2 gives 101, while VALOR_BRUTO keeps 100.
    p.ParamByName(QStringLiteral("liquido"))->SetAsFloat(t.valor + t.acrescimo + t.acrescimo2 - t.desconto - t.desconto2);
    p.ExecSQL();
}

// For key 50 and two titles this adds cheque 50 for 20.00, then titles 5001 and 5002 numbered
// NF501 and NF502. Title keys stay apart from those of the next cheque key for up to 100 titles.
// With zero titles the cheque is still added, for an amount of 0.
void ChequeFixture::chequeComTitulos(qint64 chave, const QString &nominal, int quantos)
{
    cheque({chave, kItau.chave, nominal, 10.0 * quantos});
    for (int i = 1; i <= quantos; ++i)
        titulo({chave * 100 + i, chave, QStringLiteral("NF%1%2").arg(chave).arg(i)});
}

TF_Impressao_Cheque_Orvalen &ChequeFixture::tela()
{
    // escolhe, numeracao and listados come through here too, so the first of them to be called
    // opens the screen; later calls get the same one.
    if (!m_tela) {
        m_tela = std::make_unique<TF_Impressao_Cheque_Orvalen>();
        // The recorder is shared with the fixture, which is how textosDaPagina can read what the
        // screen printed.
        m_tela->RDprint1.setOutput(recording);
    }
    return *m_tela;
}

// Setting a box from code doesn't move the focus, so the exit handlers are called by hand, bank
// before agency, as if the user had tabbed through. The account number has no such call and is
// simply in place when the list is run.
void ChequeFixture::escolhe(const Conta &conta)
{
    TF_Impressao_Cheque_Orvalen &t = tela();
    t.NumEdit_Banco->setValue(conta.banco);
    t.NumEdit_BancoExit();
    t.Edit1->setText(QString::fromLatin1(conta.agencia));
    t.Edit1Exit();
    t.NumEdit_Conta->setValue(double(conta.numero));
    t.b_executaClick(nullptr);
}

void ChequeFixture::numeracao(qint64 inicial, qint64 final)
{
    tela().NumEdit_Inicial->setValue(double(inicial));
    tela().NumEdit_Final->setValue(double(final));
}

// Answers are queued ahead, so call this before starting the action, and keep the order in which
// the questions come. Printing takes five replies (Yes, Ok, No, No, No) and declining takes four,
// because there is then no message about what was printed to dismiss.
void ChequeFixture::respondeCheque(bool imprime)
{
    answerer.reply(imprime ? vcl::mrYes : vcl::mrNo);
    if (imprime)
        answerer.reply(vcl::mrOk);  // what was printed, and where
    for (int i = 0; i < 3; ++i)
        answerer.reply(vcl::mrNo);
}

// Reads the stored row, not the screen, so it shows the number that really reached the database.
QString ChequeFixture::documento(qint64 movimento)
{
    return db.value(QStringLiteral("SELECT DOCUMENTO FROM QUIRA_FIN.MOVIMENTO_BANCARIO WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = %1")
                        .arg(movimento))
        .toString();
}

QString ChequeFixture::nominal(qint64 movimento)
{
    return db.value(QStringLiteral("SELECT NOMINAL FROM QUIRA_FIN.MOVIMENTO_BANCARIO WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = %1")
                        .arg(movimento))
        .toString();
}

QStringList ChequeFixture::listados()
{
    QStringList nomes;
    // This is the screen's own dataset, not a copy: walking it moves the row the screen stands on,
    // hence the bookmark below.
    db::TQuery &lista = tela().TB_Work_Cheque;
    // Before the list has been run the result is empty, just as for a list that was run and found
    // nothing.
    if (!lista.Active())
        return nomes;
    const db::TBookmark aqui = lista.GetBookmark();
    for (lista.First(); !lista.Eof(); lista.Next())
        nomes << lista.FieldByName(QStringLiteral("NOMINAL"))->AsString();
    // Without a valid bookmark there is no row to return to, so the cursor stays at the end.
    if (aqui.IsValid())
        lista.GotoBookmark(aqui);
    return nomes;
}

// Pages count from 0 and belong to the last recorded document, so something must have been printed
// first. Texts come in the order they were recorded.
QStringList ChequeFixture::textosDaPagina(int pagina) const
{
    QStringList textos;
    for (const auto &item : recording->last().pages.at(size_t(pagina)).items)
        textos << item.text;
    return textos;
}

// The screen is a plain member here, declared after the database and the setup answers so that
// both exist when it opens; keep that order in the struct.
TelaDemo::TelaDemo()
    : db(quira::test::DbFixtureOptions{true, QStringLiteral("Data_Base"), {"BEGIN QUIRA.PKG_QUIRA.SET_EMPRESA(1); END;"}})
{
    tela.RDprint1.setOutput(recording);
}

const textprinter::RecordedDocument &TelaDemo::imprime(int banco, int cheques)
{
    tela.NumEdit_Banco->setValue(banco);
    tela.NumEdit_BancoExit();
    tela.b_executaClick(nullptr);
    // Inicial is read after the list has run because the screen proposes the number then. Both
    // ends are included: a proposed 42 with two cheques gives a Final of 43.
    tela.NumEdit_Final->setValue(tela.NumEdit_Inicial->Value() + cheques - 1);
    tela.Imprime_Cheque();
    // The reference points at the recorder's last document, so use it while this TelaDemo is alive
    // and before printing again.
    return recording->last();
}

} // namespace quira::printing::test
