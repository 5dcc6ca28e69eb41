#include "src/remittance/remittance_run.h"

#include "src/remittance/approved_destination.h"
#include "src/remittance/batch_claim.h"
#include "src/remittance/fields.h"
#include "src/remittance/file_check.h"

#include "platform/rtl/abort.h"
#include "platform/rtl/clock.h"

#include <QFileInfo>
#include <algorithm>
#include <optional>

namespace quira::remittance {

ModuleState &remittanceState()
{
    static ModuleState state;
    return state;
}

namespace run_messages {
const QString semDiretorio =
    QStringLiteral("É necessário parametrizar o diretório do arquivo de remessa!");
QString arquivoExiste(const QString &path)
{
    return QStringLiteral("O arquivo %1 já existe no diretório! Por favor, digite outro nome!")
        .arg(path);
}
QString contadorEsgotado(const QDate &paymentDate, const QString &path)
{
    return QStringLiteral("O contador de arquivos de remessa dos pagamentos de %1 chegou ao fim: o nome %2 já está "
                          "tomado e não há outro depois dele. Por favor, digite outro nome!")
        .arg(paymentDate.toString(QStringLiteral("dd/MM/yyyy")), path);
}
QString gerado(const QString &path) { return QStringLiteral("Arquivo %1 gerado !").arg(path); }
const QString titulosLiquidado = QStringLiteral("Título já está liquidado!");
const QString modalidadeInvalida =
    QStringLiteral("Modalidade de pagamento inválida ou não preenchida!");
const QString valorNegativo = QStringLiteral("Valor do pagamento não pode ser negativo!");
const QString tipoServico = QStringLiteral("\"Tipo de Serviço\" inválido ou não preenchido!");
const QString receitaBruta =
    QStringLiteral("DARF Simples obriga que seja informada a receita bruta acumulada!");
QString modalidadeNaoAceita(const QString &code, const QString &bank)
{
    return QStringLiteral("Modalidade de pagamento %1 não é aceita no arquivo do %2!").arg(code, bank);
}
QString valorNegativoCampo(const QString &campo, const QString &titulo)
{
    return QStringLiteral("O campo %1 do título %2 não pode ser negativo!").arg(campo, titulo);
}
QString erroGravacao(const QString &path, const QString &cause)
{
    return QStringLiteral("Erro ao gravar o arquivo %1: %2\rO arquivo incompleto foi apagado e o pagamento "
                          "não foi marcado como enviado.")
        .arg(path, cause);
}
QString erroCriacao(const QString &path, const QString &cause)
{
    return QStringLiteral("Não foi possível criar o arquivo %1: %2.\rO pagamento não foi marcado como enviado.")
        .arg(path, cause);
}
QString semItens(const QString &pagamento)
{
    return QStringLiteral("O pagamento %1 não tem nenhum item a enviar ao banco: o arquivo de remessa não foi gerado.")
        .arg(pagamento);
}
QString cpfInvalido(const QString &cgc) { return QStringLiteral("CPF %1 está inválido!").arg(cgc); }
QString cnpjInvalido(const QString &cgc)
{
    return QStringLiteral("CNPJ %1 está inválido!").arg(cgc);
}
QString campoNaoCabe(const QString &campo, int largura, const QString &titulo)
{
    return QStringLiteral("O campo %1 do título %2 não cabe nas %3 posições do arquivo!")
        .arg(campo, titulo)
        .arg(largura);
}
QString dataNaoInformada(const QString &data, const QString &titulo)
{
    return QStringLiteral("A %1 do título %2 não foi informada e é obrigatória no arquivo!").arg(data, titulo);
}
} // namespace run_messages

using namespace run_messages;

ItemValidator::ItemValidator(RemittanceData &data, SenhaContext &senha)
    : m_data(data), m_senha(senha), m_taxIds(data.validateTaxIds())
{
}

void ItemValidator::log(const Row &item, const QString &message)
{
    m_data.RegistraLogRemessaPagfor(double(item.integer(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))),
                                    double(item.integer(QStringLiteral("CODIGO_FORNECEDOR"))),
                                    message);
    ++m_rows;
}

void ItemValidator::titleTests(const Row &item)
{
    settled(item);
    taxId(item);
}

void ItemValidator::settled(const Row &item)
{
    const auto settled =
        m_data.settledTitle(item.integer(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")));
    if (!settled)
        return;
    m_data.RegistraLogRemessaPagfor(double(settled->sequencial), double(settled->fornecedor),
                                    titulosLiquidado);
    ++m_rows;
}

void ItemValidator::taxId(const Row &item)
{
    if (!m_taxIds)
        return;
    const QString kind = m_data.supplierPersonKind(item.integer(QStringLiteral("CODIGO_FORNECEDOR")));
    // Only this test reads the number: it is read into a text kept from item to item.
    item.textInto(columnName("CGC_FORNECEDOR"), m_taxNumber);
    const QString &cgc = m_taxNumber;
    // The checkers take a text without any digit for a valid one; a supplier without a
    // tax number is not fit to be paid when the numbers are to be checked.
    const bool noDigit = std::none_of(cgc.cbegin(), cgc.cend(), asciiDigit);
    if (kind == QLatin1String("F")) {
        if (noDigit || !m_senha.cpfValid(cgc))
            log(item, cpfInvalido(cgc));
    } else if (noDigit || !m_senha.cgcValid(cgc)) {
        log(item, cnpjInvalido(cgc));
    }
}

void ItemValidator::commonModality(const Row &item, QStringView modality)
{
    if (isBlank(modality))
        log(item, modalidadeInvalida);
}

void ItemValidator::negativeAmount(const Row &item)
{
    if (item.money(QStringLiteral("VALOR_BRUTO")) < rtl::Currency())
        log(item, valorNegativo);
}

bool isBlank(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.isSpace(); });
}

bool blankColumn(const Row &item, const QString &column)
{
    return isBlank(item.text(column));
}

bool emptyColumn(const Row &item, const QString &column)
{
    return item.text(column).isEmpty();
}

bool titleItem(const Row &item)
{
    // Read as a text the row keeps: the adjustment of the item's amounts asks again.
    return isCode(item.text(columnName("TIPO")), "D");
}

QString itemTitle(const Row &item)
{
    const QString titulo = item.text(QStringLiteral("NUMERO_TITULO")).trimmed();
    return titulo.isEmpty() ? item.text(QStringLiteral("SEQUENCIAL_ITEM_PAGAMENTO")) : titulo;
}

void ItemValidator::negatives(const Row &item, const QStringList &names)
{
    for (const QString &name : names)
        log(item, valorNegativoCampo(name, itemTitle(item)));
}

void ItemValidator::overflows(const Row &item, const Overflows &found)
{
    if (found.empty())
        return;
    const QString titulo = itemTitle(item);
    QStringList seen;
    for (const records::Fault &o : found) {
        const QString key = QStringLiteral("%1/%2").arg(o.field).arg(o.from);
        if (seen.contains(key))
            continue;
        seen << key;
        log(item, campoNaoCabe(o.field, o.width(), titulo));
    }
}

QString remittanceFileName(const QDate &today, const QString &counter)
{
    return QStringLiteral("PG") + today.toString(QStringLiteral("ddMM"))
        + CompletaZeros(counter, 2);
}

namespace {

// The name part is written in upper case, as the bank expects; the folder keeps the
// case it was configured with, since the file system tells cases apart.
QString upperName(const QString &path)
{
    const QFileInfo info(path);
    const QString dir = path.left(path.size() - info.fileName().size());
    return dir + info.fileName().toUpper();
}

// A folder configured without its closing separator still holds the file.
QString joinFolder(const QString &folder, const QString &fileName)
{
    if (folder.endsWith(QLatin1Char('/')))
        return folder + fileName;
    return folder + QLatin1Char('/') + fileName;
}

void gate(RunEnvironment &env, const RunPolicy &policy)
{
    if (env.data.logCount() == 0)
        return;
    const Row &payment = env.data.payment();
    LogReportLabels labels{
        QStringLiteral("Empresa: ") + payment.text(QStringLiteral("RAZAO_SOCIAL_EMPRESA")),
        QStringLiteral("Número Pagamento: ") + payment.text(QStringLiteral("SEQUENCIAL_PAGAMENTO")),
        QStringLiteral("Data Pagamento: ")
            + payment.date(QStringLiteral("DATA_PAGAMENTO")).toString(QStringLiteral("dd/MM/yyyy"))};
    try {
        env.report.preview(labels, env.data.logKey());
    } catch (...) {
        // The batch is refused all the same; the message below says so.
    }
    if (policy.gatePlainBox)
        env.messages.plain(policy.gateMessage);
    else
        env.messages.information(policy.gateMessage);
    rtl::Abort();
}

struct FileName {
    QString path;
    QString name;
};

// The counter's names end in two digits; past 99 the day has no other name to give.
constexpr int kLastCounter = 99;

// A name is the run's once its claim holds it and no file has it. The claim comes first:
// a run of another batch writing a file of that name holds it until the file is there.
enum class NameState { Free, Writing, Exists };
NameState reserveName(BatchClaim &claim, const QString &path)
{
    if (!claim.reserve(path))
        return NameState::Writing;
    return QFileInfo::exists(path) ? NameState::Exists : NameState::Free;
}

FileName chooseFileName(RunEnvironment &env, const RunPolicy &policy, const QDate &today, BatchClaim &claim)
{
    const Row &payment = env.data.payment();
    const QDate paymentDate = payment.date(QStringLiteral("DATA_PAGAMENTO"));
    QString counter = env.data.remessaCounter(paymentDate);
    const Row *parameter = env.data.parameter();
    QString folder = parameter ? parameter->text(QStringLiteral("DIRETORIO_ARQUIVO_REMESSA")) : QString();
    if ((policy.trimFolder ? folder.trimmed() : folder).isEmpty()) {
        env.messages.error(semDiretorio);
        rtl::Abort();
    }
    const auto counterName = [&](const QString &number) {
        const QString name = remittanceFileName(today, number);
        return FileName{joinFolder(folder, (name + policy.extension).toUpper()), name.toUpper()};
    };
    FileName result = counterName(counter);
    NameState state = reserveName(claim, result.path);
    // The counter's file is there already (another payment date's file named today), or
    // another batch's run is writing it: the day's next free name is this one's, so that
    // the name offered is always one the run can take.
    bool numeric = false;
    int number = counter.toInt(&numeric);
    while (state != NameState::Free && numeric && number < kLastCounter) {
        counter = QString::number(++number);
        result = counterName(counter);
        state = reserveName(claim, result.path);
    }
    if (state != NameState::Free)
        env.messages.warning(numeric ? contadorEsgotado(paymentDate, result.path) : arquivoExiste(result.path));
    while (state != NameState::Free) {
        const auto chosen = env.senha.runOpenDialog(result.path);
        if (!chosen)
            rtl::Abort();
        result.path = upperName(*chosen);
        result.name = QFileInfo(result.path).completeBaseName();
        state = reserveName(claim, result.path);
        if (state != NameState::Free)
            env.messages.warning(arquivoExiste(result.path));
    }
    return result;
}

} // namespace

RunResult runRemittance(Writer &writer, RunEnvironment &env)
{
    const RunPolicy policy = writer.policy();
    ModuleState &state = remittanceState();
    const QDateTime now = rtl::Clock::workstationNow();
    const QDate today = now.date();

    // Nothing of the batch is read or written, its log included, while another run sends it.
    BatchClaim claim(env, env.data.payment().integer(QStringLiteral("SEQUENCIAL_PAGAMENTO")));

    // Step 1: only this run's inconsistencies may stop this run at the gate.
    env.data.clearLog();
    Cursor &items = env.data.openItems();
    state.ErroArquivo = 0;
    items.first();
    env.senha.ValorTotalPagamento = policy.totalFromFirstItem && !items.eof()
        ? items.current().money(QStringLiteral("VALOR_TOTAL"))
        : rtl::Currency();

    // Step 2.
    ItemValidator validator(env.data, env.senha);
    int batchItems = 0;
    for (items.first(); !items.eof(); items.next()) {
        validator.beginItem();
        writer.validate(items.current(), validator);
        ++batchItems;
    }
    // A batch with nothing to pay would be a file the bank refuses or, worse, one recorded
    // as sent with nothing in it: no file is named or written for it.
    if (batchItems == 0) {
        env.messages.error(semItens(env.data.payment().text(QStringLiteral("SEQUENCIAL_PAGAMENTO"))));
        rtl::Abort();
    }
    writer.validateBatch(items, validator);
    // What goes is what was approved, whatever the bank.
    checkApprovedDestinations(items, env.data, validator);
    // What the bank rebuilds from the parts is the slip whose code was stored.
    if (policy.slipParts)
        checkSlipParts(items, validator, *policy.slipParts);
    // Step 3.
    gate(env, policy);

    // Steps 4 and 5.
    const FileName name = chooseFileName(env, policy, today, claim);
    RunResult result{name.path, name.name, false};
    {
        // Written under a name no bank's program takes; it takes its own once recorded.
        std::optional<RemittanceFile> created;
        try {
            created.emplace(claim.temporaryPath());
        } catch (const FileWriteError &error) {
            env.messages.error(erroCriacao(name.path, error.cause()));
            rtl::Abort();
        }
        RemittanceFile &file = *created;
        state.ArquivoRemessa = name.path;
        state.QtdeDetalhes = 0;
        env.senha.ValorTotalArquivo = rtl::Currency();
        WriteContext context{env, state, file, today, now.time(), 0, &items};
        // Steps 6 to 8. A database or file error leaves a file the bank must never get:
        // it goes, and the user is told why nothing was sent.
        try {
            writer.write(context);
            file.close();
        } catch (const rtl::EAbort &) {
            file.discard();
            throw;
        } catch (const FileWriteError &error) {
            file.discard();
            env.messages.error(erroGravacao(name.path, error.cause()));
            rtl::Abort();
        } catch (const std::exception &error) {
            file.discard();
            env.messages.error(erroGravacao(name.path, QString::fromUtf8(error.what())));
            rtl::Abort();
        }

        // Step 9.
        const Row &payment = env.data.payment();
        FileCheckInput check;
        check.path = claim.temporaryPath();
        check.codigoBanco = int(payment.integer(QStringLiteral("CODIGO_BANCO")));
        check.leiaute = payment.text(QStringLiteral("LEIAUTE_PAGFOR"));
        check.valorTotalArquivo = env.senha.ValorTotalArquivo;
        check.valorTotalPagamento = env.senha.ValorTotalPagamento;
        check.qtdeRegistrosLote = env.senha.QtdeRegistrosLote;
        check.qtdeRegistrosArquivo = env.senha.QtdeRegistrosArquivo;
        check.qtdeDetalhes = state.QtdeDetalhes;
        check.itensLote = batchItems;
        check.itensEscritos = context.itemsWritten;
        if (!VerificaArquivoRemessa(check, env.messages))
            state.ErroArquivo = 1;
    }
    if (state.ErroArquivo != 0) {
        // Kept for whoever looks into the fault, under a name the bank never takes and the
        // next run leaves alone; the clerk is told where.
        result.rejectedPath = claim.keepRejectedFile();
        env.messages.information(claim_messages::arquivoRecusado(
            env.data.payment().integer(QStringLiteral("SEQUENCIAL_PAGAMENTO")), result.rejectedPath));
        return result;
    }

    // Step 10.
    const Row &payment = env.data.payment();
    claim.recordAndName({payment.integer(QStringLiteral("SEQUENCIAL_PAGAMENTO")),
                         payment.integer(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")), name.name, name.path});
    result.recorded = true;
    env.messages.information(policy.generatedMessage ? policy.generatedMessage(name.path) : gerado(name.path));
    return result;
}

} // namespace quira::remittance
