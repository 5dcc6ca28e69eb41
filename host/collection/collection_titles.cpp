/*
 * Reads receivables from the QUIRA_FIN schema and turns them into what the screens list and what
 * the collection engine needs to lay out a title. Listing goes through receivableOf, which makes
 * one Receivable of a row. fillTitle instead reads the whole view row of one title, hands it to
 * helpers for the company, the customer and the Pix charge, then runs a second query for the
 * instructions. Nothing here writes to the database. A key without a row in the view raises
 * CollectionError, and fillTitle may already have filled part of its target when a later check
 * raises.
 */
#include "host/collection/collection_titles.h"
#include "host/statement.h"

#include "platform/db/field.h"
#include "platform/rtl/clock.h"
#include "src/collection/titulo.h"

#include <QRegularExpression>

namespace host::collection {

using namespace quira::collection;

namespace {

// The inner join on PARAMETRO_COBRANCA is what makes an account a collecting one: an account with
// no row there is left out.
const QString kSqlAccounts = QStringLiteral(
    "select CC.SEQUENCIAL_CONTA_CORRENTE, A.CODIGO_BANCO, A.CODIGO_AGENCIA, CC.NUMERO_CONTA, CC.DIGITO_CONTA,"
    " CC.NOME_CONTA"
    " from QUIRA_FIN.PARAMETRO_COBRANCA P"
    " join QUIRA_FIN.CONTA_CORRENTE CC on CC.SEQUENCIAL_CONTA_CORRENTE = P.SEQUENCIAL_CONTA_CORRENTE"
    " join QUIRA_FIN.AGENCIA A on A.SEQUENCIAL_AGENCIA = CC.SEQUENCIAL_AGENCIA"
    " where CC.CODIGO_EMPRESA = :empresa order by A.CODIGO_BANCO, CC.SEQUENCIAL_CONTA_CORRENTE");
// The two queries below are built from this text when the program starts, in order of definition,
// so it must stay above them. It ends without a space, which is why the clauses they add begin
// with one.
const QString kSqlReceivableColumns = QStringLiteral(
    "select SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_CONTA_CORRENTE, CODIGO_BANCO, NUMERO_TITULO, NUMERO_TITULO_BANCO,"
    " CLIENTE_NOME, DATA_VENCIMENTO, VALOR, NOME_ARQUIVO_COBRANCA, PIX_SITUACAO"
    " from QUIRA_FIN.V_TITULO_COBRANCA");
// With :conta at 0 the first half of the test holds for each row, so the account filter drops out.
// An open receivable is one whose DATA_BAIXA is still null.
const QString kSqlReceivables = kSqlReceivableColumns + QStringLiteral(
    " where CODIGO_EMPRESA = :empresa and DATA_BAIXA is null"
    " and (:conta = 0 or SEQUENCIAL_CONTA_CORRENTE = :conta)"
    " order by CODIGO_BANCO, DATA_VENCIMENTO, NUMERO_TITULO");
// There is no test of company or DATA_BAIXA here, so a key finds its title even after it has left
// the open list.
const QString kSqlReceivable = kSqlReceivableColumns + QStringLiteral(" where SEQUENCIAL_TITULO_RECEBER = :titulo");
const QString kSqlTitle =
    QStringLiteral("select * from QUIRA_FIN.V_TITULO_COBRANCA where SEQUENCIAL_TITULO_RECEBER = :titulo");
const QString kSqlInstructions = QStringLiteral(
    "select I.DESCRICAO from QUIRA_FIN.INSTRUCAO_TITULO T"
    " join QUIRA_FIN.INSTRUCAO_COBRANCA I on I.CODIGO_INSTRUCAO = T.CODIGO_INSTRUCAO"
    " where T.SEQUENCIAL_TITULO_RECEBER = :titulo order by T.CODIGO_INSTRUCAO");

QString text(const db::TQuery &q, const char *column)
{
    return q.FieldByName(QLatin1String(column))->AsString().trimmed();
}

// Keeps only 0 to 9, so "12.345-678" becomes "12345678" and a value without digits comes out
// empty. The pattern is static so that it is built once.
QString digits(QString value)
{
    static const QRegularExpression other(QStringLiteral("[^0-9]"));
    return value.remove(other);
}

// Pads with zeros on the left to three characters: "1" becomes "001" and "341" stays as it is.
// whyNoPixCharge compares codes in this form. An empty column gives "000", not an empty string.
QString bankCode(const db::TQuery &q)
{
    return text(q, "CODIGO_BANCO").rightJustified(3, u'0');
}

// The match is exact, so a blank or a lower-case letter falls to tiOutro instead of raising.
TTipoInscricao inscription(const QString &kind)
{
    if (kind == u"F")
        return TTipoInscricao::tiPessoaFisica;
    if (kind == u"J")
        return TTipoInscricao::tiPessoaJuridica;
    return TTipoInscricao::tiOutro;
}

// The company or the customer, by the view's columns of `prefix` ("EMPRESA_", "CLIENTE_").
void fillPerson(const db::TQuery &q, const QString &prefix, TcbPessoa &person)
{
    // Prefix and name are joined, so "CLIENTE_" with "CGC" reads CLIENTE_CGC. The view must carry
    // the same set of columns under both prefixes.
    const auto column = [&q, &prefix](const char *name) {
        return q.FieldByName(prefix + QLatin1String(name))->AsString().trimmed();
    };
    person.TipoInscricao = inscription(column("TIPO_PESSOA"));
    person.NumeroCPFCGC = digits(column("CGC"));
    person.Nome = column("NOME");
    person.RazaoSocial = person.Nome;
    TcbEndereco &address = *person.Endereco;
    address.Rua = column("ENDERECO");
    address.Numero = column("NUMERO");
    address.Bairro = column("BAIRRO");
    address.Cidade = column("CIDADE");
    address.setEstado(column("UF"));
    address.setCEP(digits(column("CEP")));
}

void fillAssignor(const db::TQuery &q, TcbCedente &cedente)
{
    fillPerson(q, QStringLiteral("EMPRESA_"), cedente);
    const TcbEndereco &address = *cedente.Endereco;
    // fillPerson must have run first, since this line is put together from the address it filled,
    // as in "Rua A, 10 - Recife/PE". Passing the four values to one arg call replaces the markers
    // in a single pass, so a "%1" inside a street name is not taken for a marker.
    cedente.EnderecoCedente = QStringLiteral("%1, %2 - %3/%4").arg(address.Rua, address.Numero, address.Cidade,
                                                                   address.Estado());
    cedente.CodigoCedente = text(q, "CODIGO_CEDENTE");
    cedente.DigitoCodigoCedente = text(q, "DIGITO_CEDENTE");
    cedente.CodigoEmpresaBanco = text(q, "CODIGO_EMPRESA_BANCO");
    cedente.CodigoConvenio = text(q, "CODIGO_CONVENIO");
    TcbContaBancaria &account = *cedente.ContaBancaria;
    account.Banco.setCodigo(bankCode(q));
    account.CodigoAgencia = text(q, "CODIGO_AGENCIA");
    account.DigitoAgencia = text(q, "DIGITO_AGENCIA");
    account.NumeroConta = text(q, "NUMERO_CONTA");
    account.DigitoConta = text(q, "DIGITO_CONTA");
    account.NomeCliente = cedente.Nome;
}

// What the boleto prints of the title's Pix charge: its QR code, once the provider gave one.
void fillPix(const db::TQuery &q, TcbTitulo &t)
{
    TEmissaoQrCode &pix = *t.EmissaoQrCode;
    pix.TXID = text(q, "PIX_TXID");
    pix.idLocation = text(q, "PIX_ID_LOCATION");
    pix.Location = text(q, "PIX_LOCATION");
    t.QRCodePix = {pix.idLocation, pix.Location, text(q, "PIX_QRCODE"), pix.TXID};
    // The flag follows the stored QR code alone: a TXID or a location without a code leaves it at
    // 0. When a charge is requested, PixProvider::applyTo sets it to 1 afterwards.
    pix.Gerar = t.QRCodePix.QrCode.isEmpty() ? 0 : 1;
}

// The values follow the order of the fields in Receivable. Several neighbours are strings, so
// swapping two of them here or in the struct would still compile and put the wrong text in the
// list.
Receivable receivableOf(const db::TQuery &q)
{
    return {q.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))->AsLargeInt(),
            q.FieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"))->AsLargeInt(),
            bankCode(q),
            text(q, "NUMERO_TITULO"),
            text(q, "NUMERO_TITULO_BANCO"),
            text(q, "CLIENTE_NOME"),
            q.FieldByName(QStringLiteral("DATA_VENCIMENTO"))->AsDate(),
            q.FieldByName(QStringLiteral("VALOR"))->AsCurrency(),
            text(q, "NOME_ARQUIVO_COBRANCA"),
            text(q, "PIX_SITUACAO")};
}

// The message gives both causes because an empty result cannot tell them apart.
CollectionError noSuchTitle(qint64 key)
{
    return CollectionError(QStringLiteral("O título a receber %1 não existe ou não tem conta de cobrança.").arg(key));
}

// A title can have several instructions, hence a query of its own; one without any gives an empty
// list.
QStringList instructions(db::TDatabase &database, qint64 key)
{
    TitleQuery q(database, kSqlInstructions, key);
    QStringList lines;
    for (q.First(); !q.Eof(); q.Next())
        lines << text(q, "DESCRICAO");
    return lines;
}

} // namespace

std::vector<CollectionAccount> collectionAccounts(db::TDatabase &database, int company)
{
    Statement q(database, kSqlAccounts);
    q.ParamByName(QStringLiteral("empresa"))->SetAsInteger(company);
    q.Open();
    std::vector<CollectionAccount> accounts;
    for (q.First(); !q.Eof(); q.Next())
        accounts.push_back({q.FieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"))->AsLargeInt(),
                            QStringLiteral("%1 - %2 (%3 / %4-%5)")
                                .arg(bankCode(q), text(q, "NOME_CONTA"), text(q, "CODIGO_AGENCIA"),
                                     text(q, "NUMERO_CONTA"), text(q, "DIGITO_CONTA"))});
    return accounts;
}

std::vector<Receivable> openReceivables(db::TDatabase &database, int company, qint64 account)
{
    Statement q(database, kSqlReceivables);
    q.ParamByName(QStringLiteral("empresa"))->SetAsInteger(company);
    q.ParamByName(QStringLiteral("conta"))->SetAsLargeInt(account);
    q.Open();
    std::vector<Receivable> list;
    for (q.First(); !q.Eof(); q.Next())
        list.push_back(receivableOf(q));
    return list;
}

Receivable receivable(db::TDatabase &database, qint64 key)
{
    TitleQuery q(database, kSqlReceivable, key);
    if (q.IsEmpty())
        throw noSuchTitle(key);
    return receivableOf(q);
}

void fillTitle(db::TDatabase &database, qint64 key, TcbTitulo &t)
{
    TitleQuery q(database, kSqlTitle, key);
    if (q.IsEmpty())
        throw noSuchTitle(key);
    // Read first because the errors raised below name the title by this number.
    t.NumeroDocumento = text(q, "NUMERO_TITULO");
    t.NossoNumero = text(q, "NUMERO_TITULO_BANCO");
    if (t.NossoNumero.isEmpty())
        throw CollectionError(QStringLiteral("O título %1 não tem nosso número: o banco não o registraria.")
                             .arg(t.NumeroDocumento));
    // The company's own number for the title, which the bank's return gives back.
    t.SeuNumero = QString::number(key);
    t.Carteira = text(q, "CARTEIRA");
    const QString especie = text(q, "ESPECIE_DOCUMENTO");
    // A blank kind leaves EspecieDocumento as it was. A text that EspecieDocumentoPorNome does not
    // know stops the title, so that it does not go on under a kind nobody chose.
    if (!especie.isEmpty() && !EspecieDocumentoPorNome(especie, t.EspecieDocumento))
        throw CollectionError(QStringLiteral("A espécie de cobrança do título %1 diz %2, que não é uma espécie de documento.")
                             .arg(t.NumeroDocumento, especie));
    t.DataDocumento = q.FieldByName(QStringLiteral("DATA_EMISSAO"))->AsDate();
    t.DataProcessamento = rtl::Clock::workstationToday();
    t.DataVencimento = q.FieldByName(QStringLiteral("DATA_VENCIMENTO"))->AsDate();
    t.ValorDocumento = q.FieldByName(QStringLiteral("VALOR"))->AsCurrency();
    t.ValorAbatimento = q.FieldByName(QStringLiteral("ABATIMENTO"))->AsCurrency();
    t.ValorDesconto = q.FieldByName(QStringLiteral("DESCONTO"))->AsCurrency();
    // A row without a discount date leaves DataDesconto untouched.
    if (!q.FieldByName(QStringLiteral("DATA_DESCONTO"))->IsNull())
        t.DataDesconto = q.FieldByName(QStringLiteral("DATA_DESCONTO"))->AsDate();
    // A daily amount of zero leaves DataMoraJuros untouched; above zero, a title due on 10 March
    // gets 11 March.
    t.ValorMoraJuros = q.FieldByName(QStringLiteral("MORA_DIARIA"))->AsCurrency();
    // Interest runs from the day after the due date.
    if (t.ValorMoraJuros > rtl::Currency())
        t.DataMoraJuros = t.DataVencimento.addDays(1);
    fillAssignor(q, *t.Cedente);
    fillPerson(q, QStringLiteral("CLIENTE_"), t.Sacado);
    fillPix(q, t);
    t.Instrucoes = instructions(database, key);
}

} // namespace host::collection
