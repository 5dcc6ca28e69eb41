#pragma once
// The run of every remittance writer: items, validation, error-log gate, file name,
// open, header, details, trailer and close, file check, recording. The writers differ
// only in the knobs of RunPolicy and in the two hooks of Writer.

#include "src/remittance/host_contexts.h"
#include "src/remittance/row_fields.h"
#include "src/remittance/remittance_file.h"
#include "src/remittance/slip_parts.h"

#include <QDate>
#include <QTime>

namespace quira::remittance {

// Module state shared by the writers and the file check: one run at a time.
struct ModuleState {
    QString ArquivoRemessa;  // path of the file being written
    int ErroArquivo = 0;
    double QtdeDetalhes = 0;
};
ModuleState &remittanceState();

struct RunPolicy {
    QString extension = QStringLiteral(".REM");
    QString gateMessage = QStringLiteral("Envio do arquivo cancelado !");
    // The folder test trims the configured folder first.
    bool trimFolder = true;
    // The gate's message is the plain box, shown once pending window messages are done.
    bool gatePlainBox = false;
    // ValorTotalPagamento is VALOR_TOTAL of the first item (otherwise 0).
    bool totalFromFirstItem = true;
    // The box that tells the user where the recorded file is (run_messages::gerado
    // when not given).
    QString (*generatedMessage)(const QString &path) = nullptr;
    // The slips whose parts the writer sends in place of their code: each item's parts
    // are checked against the code it stores (checkSlipParts).
    const SlipPartsTable *slipParts = nullptr;
};

namespace run_messages {
extern const QString semDiretorio;
QString arquivoExiste(const QString &path);
QString gerado(const QString &path);
extern const QString titulosLiquidado;
extern const QString modalidadeInvalida;
extern const QString valorNegativo;
extern const QString tipoServico;
extern const QString receitaBruta;
QString modalidadeNaoAceita(const QString &code, const QString &bank);
QString valorNegativoCampo(const QString &campo, const QString &titulo);
QString erroGravacao(const QString &path, const QString &cause);
// The file could not even be created (a read-only or missing folder).
QString erroCriacao(const QString &path, const QString &cause);
// A batch without any item: nothing to send.
QString semItens(const QString &pagamento);
QString cpfInvalido(const QString &cgc);
QString cnpjInvalido(const QString &cgc);
QString campoNaoCabe(const QString &campo, int largura, const QString &titulo);
// An item without a date its records must state: the bank refuses a date of zeros.
// `data` names it as the user knows it ("data de vencimento", "data de pagamento").
QString dataNaoInformada(const QString &data, const QString &titulo);
} // namespace run_messages

// How a message names an item: its title number, or the item's key for a transfer.
QString itemTitle(const Row &item);

// Nothing but blanks, as trimming tells them (tabs, line ends, the non-breaking and the
// other Unicode spaces); true for a null or empty text.
bool isBlank(QStringView text);
// The item's column is blank. The validation asks this of many columns of every item,
// so the text is read into a buffer kept for it rather than made afresh.
bool blankColumn(const Row &item, const QString &column);
// The item's column is empty (blanks count), read the same way.
bool emptyColumn(const Row &item, const QString &column);
// TIPO is "D": the item pays a title.
bool titleItem(const Row &item);

// The validation pass as a writer sees it: the common tests and the log.
class ItemValidator {
public:
    ItemValidator(RemittanceData &data, SenhaContext &senha);
    void log(const Row &item, const QString &message);
    // Tests 1 (settled) and 2 (tax number) of an item the writer has found to be of kind
    // 'D' (titleItem).
    void titleTests(const Row &item);
    // Test 3, every item, on its MODALIDADE_PAGAMENTO as the writer has read it.
    void commonModality(const Row &item, QStringView modality);
    void negativeAmount(const Row &item);     // VALOR_BRUTO below zero
    void overflows(const Row &item, const Overflows &found);
    // The amounts of the item's records that came out below zero, by name.
    void negatives(const Row &item, const QStringList &names);
    int rows() const { return m_rows; }
    // Whether the item whose validation began last (beginItem) was logged already.
    void beginItem() { m_itemStart = m_rows; }
    bool itemLogged() const { return m_rows > m_itemStart; }

private:
    void settled(const Row &item);
    void taxId(const Row &item);
    RemittanceData &m_data;
    SenhaContext &m_senha;
    bool m_taxIds;
    int m_rows = 0;
    int m_itemStart = 0;
    QString m_taxNumber;
};

// What the writing hook has at hand.
struct WriteContext {
    RunEnvironment &env;
    ModuleState &state;
    RemittanceFile &file;
    QDate today;
    QTime now;
    int itemsWritten = 0;  // the writer counts every item it put into the file
    Cursor *items = nullptr;  // the batch's items as step 1 opened them
};

class Writer {
public:
    virtual ~Writer() = default;
    virtual RunPolicy policy() const { return {}; }
    // The writer's own tests of one item, the common ones in its order.
    virtual void validate(const Row &item, ItemValidator &validator) = 0;
    // The writer's tests of the batch as a whole, once every item passed validate.
    virtual void validateBatch(Cursor &, ItemValidator &) {}
    // Steps 5 (after the file is created) to 8: every record of the file.
    virtual void write(WriteContext &context) = 0;
};

struct RunResult {
    QString path;           // the file written
    QString fileName;       // its name without folder and extension (NOME_ARQUIVO)
    bool recorded = false;  // checked and recorded as sent
    QString rejectedPath;   // where a file the check rejected stays, never under `path`
};

// Runs the ten steps, the batch claimed for this run from before the first to after the
// last (BatchClaim): a batch sent or being sent by another run is refused by name. A silent
// end throws rtl::EAbort. A batch without items is refused before any file is named. The
// file is written under a hidden name and takes its own only once the batch is recorded
// sent with it. A file that cannot be created, or an input/output or database error while
// the records are written or recorded, is shown with its cause, the incomplete file is
// deleted and the run ends silently; nothing is recorded as sent. A file the check
// rejects stays under a hidden name of its own, which the clerk is told and later runs
// leave alone (RunResult::rejectedPath). The name offered is the day's first free one.
RunResult runRemittance(Writer &writer, RunEnvironment &env);

// The file name of step 4: "PG" + today's day and month + the day's counter.
QString remittanceFileName(const QDate &today, const QString &counter);

} // namespace quira::remittance
