/*
 * Decides whether an item can go into a Bradesco PAG-FOR file and which detail table lays it out.
 * An item passes the title and modality tests, then a table of rules, then the shared tail, which
 * builds its record and measures it. The two entry points at the end run the same writer and
 * differ only in m_payeeForm, which chooses the detail's identification block and the run's gate
 * message.
 */
#include "src/remittance/layouts/pagfor_writer.h"

#include "src/remittance/cnab240/slip_bar_code.h"

namespace quira::remittance::layouts {

namespace pagfor_messages {
const QString bancoFornecedor = QStringLiteral("Código banco fornecedor incorreto!");
const QString agenciaConta =
    QStringLiteral("Verifique a Agencia, dígito da Agência, Conta corrente e dígito da Conta_Corrente!");
const QString agencia = QStringLiteral("Verifique a Agencia e dígito da Agência!");
// For modalities 03, 07 and 08, whose rule does not ask for the agency's digit.
const QString agenciaContaSemDigitoAgencia =
    QStringLiteral("Verifique a Agencia, Conta corrente e dígito da Conta_Corrente!");
const QString carteira =
    QStringLiteral("O campo \"carteira\" não pode ser zero, para títulos com modalidade pagamento 31!");
const QString nossoNumero =
    QStringLiteral("O campo \"Nosso Número\" não pode ser zero, para títulos com modalidade pagamento 31!");
const QString numeroTitulo = QStringLiteral(
    "Para a modalidade de pagamento 01 e tipo de documento 01 ou 03, este número de título não é válido!");
const QString codigoBarras =
    QStringLiteral("A leitura do código de barras ou o preenchimento da linha digitável não ficou correto!");
const QString fatorVencimento =
    QStringLiteral("O campo \"Fator Vencimento\" não pode ser zero, para títulos com modalidade pagamento 31!");
const QString gateV1 =
    QStringLiteral("Atenção: Envio do arquivo cancelado! Devido as inconsistência o arquivo não foi gerado");
// Built for each title, unlike the fixed texts above, so its test stands in validate and not in
// the rule table.
QString enderecoChequeOp(const QString &titulo)
{
    return QStringLiteral("O cheque OP do título %1 exige o endereço e o CEP do fornecedor, que não estão "
                          "cadastrados!")
        .arg(titulo);
}
} // namespace pagfor_messages

namespace {

using namespace pagfor_messages;

QString modality(const Row &item) { return item.text(QStringLiteral("MODALIDADE_PAGAMENTO")); }
bool bradesco(const Row &item) { return item.integer(QStringLiteral("CODIGO_BANCO_FORNECEDOR")) == 237; }

// True as soon as one of the four columns is blank, not only when all of them are.
bool wholeAccountBlank(const Row &item)
{
    return blank(item, "CODIGO_AGENCIA_FORNECEDOR") || blank(item, "DIGITO_AGENCIA_FORNECEDOR")
        || blank(item, "CONTA_CORRENTE") || blank(item, "DIGITO_CONTA_CORRENTE");
}

// A slip's code as read: the free field (or, at Bradesco, its number), its check digit
// and its currency.
bool slipReadBadly(const Row &item, const char *code)
{
    // Four characters or fewer after trimming count as unread: "1234" fails and "12345" passes,
    // provided the check digit and the index are filled.
    return item.text(columnName(code)).trimmed().size() <= 4 || blank(item, "DIGITO_CODIGO_BARRA")
        || blank(item, "CODIGO_INDICE");
}

// The supplier's street and postal code, which a cheque order states for its payee too.
bool addressStored(const Row &item)
{
    // A postal code that comes out as eight zeros counts as not stored.
    return !blank(item, "ENDERECO_FORNECEDOR")
        && CEPNumerico(item.text(QStringLiteral("CEP_FORNECEDOR"))) != QLatin1String("00000000");
}

// Each rule takes the item's modality as read once for all of them.
struct Rule {
    // True means the item breaks the rule. A plain function pointer, so the lambdas in the table
    // cannot capture anything.
    bool (*fails)(const Row &, const QString &modality);
    // Refers to a constant above, so rules can share a text, as those using agenciaConta and
    // codigoBarras do.
    const QString &message;
};

// The file's own rules, in their order.
const Rule kRules[] = {
    {[](const Row &i, const QString &m) {
         // Modalities 01, 02 and 05 are left out because their detail states bank 237 whatever the
         // row holds.
         return isOneOf(m, {"03", "07", "08", "31"}) && blank(i, "CODIGO_BANCO_FORNECEDOR");
     },
     bancoFornecedor},
    {[](const Row &i, const QString &m) { return isCode(m, "31") && bradesco(i) && wholeAccountBlank(i); },
     agenciaConta},
    {[](const Row &i, const QString &m) {
         // A cheque order's detail states only the agency and its digit, with zeros and blanks for
         // the account, so the account is not asked for.
         return isCode(m, "02")
             && (blank(i, "CODIGO_AGENCIA_FORNECEDOR") || blank(i, "DIGITO_AGENCIA_FORNECEDOR"));
     },
     agencia},
    {[](const Row &i, const QString &m) { return isOneOf(m, {"01", "05"}) && wholeAccountBlank(i); }, agenciaConta},
    {[](const Row &i, const QString &m) {
         // The agency's digit may be blank here: the detail copies it as text but this rule does
         // not demand it.
         return isOneOf(m, {"03", "07", "08"})
             && (blank(i, "CODIGO_AGENCIA_FORNECEDOR") || blank(i, "CONTA_CORRENTE") || blank(i, "DIGITO_CONTA_CORRENTE"));
     },
     agenciaContaSemDigitoAgencia},
    {[](const Row &i, const QString &m) { return isCode(m, "31") && bradesco(i) && blank(i, "CARTEIRA"); }, carteira},
    {[](const Row &i, const QString &m) { return isCode(m, "31") && bradesco(i) && blank(i, "NOSSO_NUMERO"); },
     nossoNumero},
    {[](const Row &i, const QString &m) {
         // The same condition under which the detail states a document number; any other item
         // leaves that field without one and passes.
         if (!isCode(m, "01") || !titleItem(i)
             || !isOneOf(i.text(QStringLiteral("TIPO_DOCUMENTO")), {"01", "03"}))
             return false;
         const QString digits = titleDigits(i.text(QStringLiteral("NUMERO_TITULO"))).trimmed();
         // Fails when titleDigits leaves nothing, or when SomenteNumeros would still change what
         // it left.
         return digits.isEmpty() || SomenteNumeros(digits) != digits;
     },
     numeroTitulo},
    {[](const Row &i, const QString &m) {
         return isCode(m, "31") && !bradesco(i) && slipReadBadly(i, "CAMPO_LIVRE");
     },
     codigoBarras},
    {[](const Row &i, const QString &m) {
         // Counterpart of the rule before it, measured on the bank's own number. A Bradesco slip
         // with a blank NOSSO_NUMERO fails both this rule and the nossoNumero one, and gets both
         // messages.
         return isCode(m, "31") && bradesco(i) && slipReadBadly(i, "NOSSO_NUMERO");
     },
     codigoBarras},
    {[](const Row &i, const QString &m) { return isCode(m, "31") && blank(i, "FATOR_VENCIMENTO"); }, fatorVencimento},
};

// A slip of another bank goes by its parts, a Bradesco slip by its agency, wallet, nosso
// número and account too; one paid under 30 by the tracking's free field and check
// digit, unless it is Bradesco's own and written from its code.
const SlipPartsTable kSlipParts = {
    {"31",
     {"CODIGO_BANCO_FORNECEDOR", "CAMPO_LIVRE", "DIGITO_CODIGO_BARRA", "FATOR_VENCIMENTO", "VALOR_DOCUMENTO",
      "CODIGO_AGENCIA_FORNECEDOR", "CARTEIRA", "NOSSO_NUMERO", "CONTA_CORRENTE"}},
    {"30",
     {"CAMPO_LIVRE", "DIGITO_CODIGO_BARRA"},
     [](const Row &i) { return cnab240::storedSlipCode(i).startsWith(QLatin1String("237")); }},
};

} // namespace

// The supplier form keeps RunPolicy's own gate settings; the slip parts apply to both forms. The
// policy holds a pointer to the table, which lives as long as the program.
RunPolicy PagforWriter::policy() const
{
    RunPolicy p;
    p.slipParts = &kSlipParts;
    if (m_payeeForm) {
        p.gateMessage = gateV1;
        p.gatePlainBox = true;
    }
    return p;
}

void PagforWriter::validate(const Row &item, ItemValidator &v)
{
    if (titleItem(item))
        v.titleTests(item);
    const QString m = modality(item);
    v.commonModality(item, m);
    // The loop does not stop at the first failure, so an item is logged once for each rule it
    // breaks, in table order.
    for (const Rule &rule : kRules)
        if (rule.fails(item, m))
            v.log(item, rule.message);
    if (isCode(m, "02") && !addressStored(item))
        v.log(item, enderecoChequeOp(itemTitle(item)));
    // Runs whatever the tests above found, so an item already logged is still measured against its
    // record.
    validateTail(item, v, m);
}

// A null result makes validateTail log the modality as not accepted and makes write leave the
// item's line out.
const LayoutTable *PagforWriter::detailTable(const LayoutRecord &r) const
{
    return pagfor::takes(r.modality()) ? &pagfor::detail(m_payeeForm) : nullptr;
}

// Payee form: the detail names the item's payee when RAZAO_SOCIAL_FAVORECIDO is not null, and the
// supplier otherwise.
RunResult GeraPagamentoEletronicoBradesco(RunEnvironment &env)
{
    PagforWriter writer(true);
    return runLayout(writer, env);
}

// Supplier form: the detail identifies the supplier even when the item holds a payee.
RunResult GeraPagamentoEletronicoBradescoV2(RunEnvironment &env)
{
    PagforWriter writer(false);
    return runLayout(writer, env);
}

} // namespace quira::remittance::layouts
