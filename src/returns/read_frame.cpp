/*
 * Carries a return file from its raw lines to a filled grid and a decision on whether it may be
 * processed. The constructor clears the screen, loads the lines and checks their shape. A reader
 * then takes each detail through consider, repeatsAnAnswer, confirmedBefore and addRow, in that
 * order, and closes with finish. These calls share the position m_next and the current item
 * m_item, so all of them speak of the line last taken. Findings pile up on the way, and finish
 * turns them into warnings and the state of the process button. The free functions at the end
 * convert single fields.
 */
#include "src/returns/read_frame.h"

#include "platform/rtl/abort.h"
#include "platform/rtl/text_file.h"
#include "platform/rtl/text_lines.h"
#include "src/common/convert_error.h"
#include "src/returns/verdict.h"

#include <algorithm>
#include <iterator>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace quira::returns {

namespace {

// Control characters never stand in a bank's text file; a last line holding only the
// old end-of-file mark (Ctrl+Z) is what some bank systems still write.
bool isControl(char16_t u) { return (u < 0x20 && u != '\t') || (u >= 0x7F && u <= 0x9F); }

// Every line of a file is looked at: its characters are widened a block at a time (the
// file's bytes are nearly all ASCII), and the block is tested eight at a time where the
// processor allows.
bool isText(const rtl::TextLine &line)
{
    // A 500-position line takes two rounds, of 256 and 244 characters. In the second, 240 go
    // through the vector loop and the last 4 through the plain one, which does all the work where
    // SSE2 is missing.
    char16_t block[256];
    for (qsizetype from = 0; from < line.size(); from += qsizetype(std::size(block))) {
        const qsizetype n = line.copy(from, qsizetype(std::size(block)), block);
        qsizetype i = 0;
#ifdef __SSE2__
        // u <= b - a, unsigned, for u - a: a saturated subtraction of b - a leaves zero.
        const auto within = [](__m128i u, short a, short b) {
            // u - a wraps around below a, so one comparison tests both bounds: for 0x7F to 0x9F,
            // 0x80 gives 1, which is within 0x20 and matches, while 'A' (0x41) wraps to 0xFFC2 and
            // does not.
            return _mm_cmpeq_epi16(_mm_subs_epu16(_mm_sub_epi16(u, _mm_set1_epi16(a)), _mm_set1_epi16(short(b - a))),
                                   _mm_setzero_si128());
        };
        for (; i + 8 <= n; i += 8) {
            const __m128i u = _mm_loadu_si128(reinterpret_cast<const __m128i *>(block + i));
            const __m128i low = _mm_andnot_si128(_mm_cmpeq_epi16(u, _mm_set1_epi16('\t')), within(u, 0, 0x1F));
            if (_mm_movemask_epi8(_mm_or_si128(low, within(u, 0x7F, 0x9F))) != 0)
                return false;
        }
#endif
        for (; i < n; ++i)
            if (isControl(block[i]))
                return false;
    }
    return true;
}

bool isEndOfFileMark(const rtl::TextLines &lines, qsizetype index)
{
    // The size is tested before at(0), so an empty last line is not indexed. The mark is excused
    // on the last line alone; on an earlier one isText finds it a control character and the file
    // is refused.
    return index == lines.size() - 1 && lines.at(index).size() == 1 && lines.at(index).at(0) == QChar(0x1A);
}

// Lines longer than the layout's are read as far as the layout goes; those shorter are
// records cut short, which keep the file from being whole.
QString overlongLines(const rtl::TextLines &lines, RecordShape shape)
{
    if (shape.atLeast)
        return {};
    QStringList listed;
    int more = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const qsizetype length = lines.at(i).size();
        if (length <= shape.length || isEndOfFileMark(lines, i))
            continue;
        if (listed.size() < 5)
            listed << QString("linha %1 com %2 posições").arg(i + 1).arg(length);
        else
            ++more;
    }
    if (more > 0)
        listed << QString("mais %1 linha(s)").arg(more);
    return listed.join(", ");
}

// The lines of the details that gave no row: "3, 5 e 8", the first ten and how many more.
QString unmatchedDetailsWarning(const std::vector<int> &lines, const QString &path)
{
    // Expects at least one line: with an empty list, takeLast below would have nothing to take.
    if (lines.size() == 1)
        return QString("O item da linha %1 do arquivo \"%2\" não foi encontrado entre os pagamentos enviados "
                       "em arquivo a este banco e ficou fora da grade: confira se é de uma remessa desta empresa.")
            .arg(lines.front()).arg(path);
    constexpr size_t kNamed = 10;
    QStringList named;
    for (size_t i = 0; i < lines.size() && i < kNamed; ++i)
        named << QString::number(lines[i]);
    QString list;
    // Twelve lines give the first ten and " e mais 2"; up to ten, the last is split off to follow
    // the "e".
    if (lines.size() > kNamed) {
        list = named.join(", ") + QString(" e mais %1").arg(lines.size() - kNamed);
    } else {
        const QString last = named.takeLast();
        list = named.join(", ") + " e " + last;
    }
    return QString("Os itens das linhas %1 do arquivo \"%2\" não foram encontrados entre os pagamentos enviados "
                   "em arquivo a este banco e ficaram fora da grade: confira se são de uma remessa desta empresa.")
        .arg(list, path);
}

// What keeps a file from being whole, one a line: the first twenty and how many more.
// A file with records missing is to be asked of the bank again; one whose records are
// all there but at odds with what it states of itself is named as such.
template <typename FindingAt>
QString notWholeWarning(std::vector<FindingAt> found, const QString &path, bool cut)
{
    // Short records are noted by the constructor, before anything a reader finds, so the list is
    // not in line order yet. The stable sort keeps two findings of one line in the order they were
    // made.
    std::stable_sort(found.begin(), found.end(), [](const auto &a, const auto &b) { return a.line < b.line; });
    constexpr size_t kNamed = 20;
    QStringList named;
    for (size_t i = 0; i < found.size() && i < kNamed; ++i)
        named << QString("linha %1: %2").arg(found[i].line).arg(found[i].what);
    if (found.size() > kNamed)
        named << QString("e mais %1 ocorrência(s)").arg(found.size() - kNamed);
    if (cut)
        return QString("O arquivo de retorno \"%1\" não está inteiro, e o retorno não pode ser processado: "
                       "peça ao banco o arquivo completo.\n%2")
            .arg(path, named.join("\n"));
    return QString("O arquivo de retorno \"%1\" não confere com o que ele mesmo declara, e o retorno não pode ser "
                   "processado: confira-o com o banco antes de processá-lo.\n%2")
        .arg(path, named.join("\n"));
}

// A list for the clerk, the first ten entries and how many more.
QString listed(const QStringList &entries)
{
    constexpr qsizetype kNamed = 10;
    QStringList named = entries.mid(0, kNamed);
    if (entries.size() > kNamed)
        named << QString("e mais %1").arg(entries.size() - kNamed);
    return named.join("\n");
}

} // namespace

ReadFrame::ReadFrame(ReturnScreen &screen, RecordShape shape) : m_screen(screen), m_shape(shape)
{
    // A read always leaves its own kind, caption and button, never the last file's.
    m_screen.setProcessaEnabled(false);
    // Cleared before the file is opened: if the reading below throws, the last file's rows are
    // gone and the button stays off.
    m_screen.clearGrid();
    // No bank sends more than its layout numbers: a larger file, or a device, is refused
    // before its lines take any room.
    m_lines = rtl::TextLines::read(m_screen.filePath(), rtl::bankFileBound(shape.length));
    m_screen.repaint();
    checkShape(shape);
}

void ReadFrame::checkShape(RecordShape shape)
{
    const QString path = m_screen.filePath();
    if (m_lines.isEmpty()) {
        m_screen.warn(QString("O arquivo de retorno \"%1\" está vazio.").arg(path));
        return;
    }
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        if (!isText(m_lines.at(i)) && !isEndOfFileMark(m_lines, i)) {
            refuse(QString("O arquivo \"%1\" não é um arquivo de retorno: a linha %2 tem "
                           "caracteres que não são texto.")
                       .arg(path).arg(i + 1));
        }
    }
    refuseWhatIsNoReturn(shape);
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        const qsizetype length = m_lines.at(i).size();
        // A finding and not a refusal: the rest of the file is still read and shown, but finish
        // keeps the button off.
        if (length < shape.length && !isEndOfFileMark(m_lines, i))
            notWhole(int(i + 1), QString("registro cortado, com %1 das %2 posições do leiaute").arg(length).arg(shape.length));
    }
    const QString overlong = overlongLines(m_lines, shape);
    // Overlong lines bring a warning without a finding, so they do not by themselves keep the file
    // from being processed.
    if (!overlong.isEmpty())
        m_screen.warn(QString("O arquivo de retorno \"%1\" não está no leiaute de registros de %2 "
                              "posições (%3). Os itens dessas linhas podem ter sido lidos "
                              "incompletos: confira-os na grade.")
                          .arg(path)
                          .arg(shape.length)
                          .arg(overlong));
}

void ReadFrame::refuseWhatIsNoReturn(RecordShape shape)
{
    const QString path = m_screen.filePath();
    // Leaves out the end-of-file mark, so a receipt followed by that mark is still seen as one
    // line. A file holding just the mark gives -1 and passes both tests below.
    const qsizetype last = lastRecord();
    // The bank's receipt of a transmission is one line, longer than a record.
    if (last == 0 && m_lines.at(0).size() > shape.length)
        refuse(QString("O arquivo \"%1\" é um recibo de transmissão do banco (uma só linha de %2 posições), não um "
                       "arquivo de retorno: os pagamentos são respondidos no arquivo de retorno.")
                   .arg(path)
                   .arg(m_lines.at(0).size()));
    // A notice printed to a file is lines of text, none a whole record.
    if (last < 1)
        return;
    // One line of full length is enough to take the file for a return; checkShape then notes the
    // short ones.
    for (qsizetype i = 0; i <= last; ++i)
        if (m_lines.at(i).size() >= shape.length)
            return;
    refuse(QString("O arquivo \"%1\" não é um arquivo de retorno: nenhuma das suas linhas é um registro de %2 "
                   "posições, como as de um aviso ou relatório impresso do banco. Leia o arquivo de retorno.")
               .arg(path)
               .arg(shape.length));
}

qsizetype ReadFrame::lastRecord() const
{
    // An index from 0: nine records and the mark give 8, and a file with no record gives -1.
    // Callers add 1 to get a line number or the count of records.
    qsizetype last = m_lines.size() - 1;
    if (last >= 0 && isEndOfFileMark(m_lines, last))
        --last;
    return last;
}

qsizetype ReadFrame::lastDetailBeforeTrailer(QStringView trailerType)
{
    const qsizetype last = lastRecord();
    if (last < 0)
        return last;
    // The test last > 0 keeps a lone header from passing for a trailer. The RecordLine is a
    // temporary that lives until this condition ends, so the view must not be kept beyond it.
    if (last > 0 && RecordLine(m_lines.at(last).toString()).rawView(1, 1) == trailerType)
        return last - 1;
    endsWithoutTrailer();
    // Without a trailer the last line is handed back to be read as a detail. A caller tells the
    // two cases apart by comparing the result with lastRecord().
    return last;
}

void ReadFrame::endsWithoutTrailer()
{
    notWhole(int(lastRecord() + 1), "o arquivo termina sem o trailer: foi cortado depois desta linha");
}

void ReadFrame::notWhole(int line, const QString &what, Finding kind)
{
    m_notWhole.push_back({line, what, kind});
}

bool ReadFrame::repeatsAnAnswer(const QString &item)
{
    // m_next already stands past the line being read, so m_next - 1 is its index and m_next its
    // line number counted from 1.
    const qsizetype index = m_next - 1;
    Answers &answers = m_answers[item];
    if (!answers.records.isEmpty()) {
        const QString record = m_lines.at(index).toString();
        for (const qsizetype earlier : answers.records) {
            // Whole records are compared: one that differs in a single character is another
            // answer, to be weighed in addRow.
            if (m_lines.at(earlier).toString() != record)
                continue;
            notWhole(lineNumber(),
                     QString("%1 repete a resposta da linha %2 e ficou fora da grade").arg(item).arg(earlier + 1),
                     Finding::Disagrees);
            // The line did match an item, so it leaves the unmatched list; m_item is cleared so
            // that no later row is filed under it.
            passOver();
            m_item.clear();
            return true;
        }
    }
    answers.records.append(index);
    m_item = item;
    return false;
}

void ReadFrame::refuseRemittance()
{
    refuse("Atenção! Não pode ser processado no Retorno um arquivo de Remessa!");
}

void ReadFrame::refuseAnotherBank(const QString &fileBank, const QString &bankCode, const QString &bankName)
{
    refuse(QString("Atenção! O arquivo \"%1\" é um retorno do banco \"%2\" e não pode ser processado "
                   "no retorno do %3 (%4).")
               .arg(m_screen.filePath(), fileBank, bankName, bankCode));
}

void ReadFrame::refuse(const QString &warning)
{
    // Kind and caption are reset before the warning, so neither is left over from the last file.
    // Callers count on not coming back from rtl::Abort: the loop in checkShape has no return after
    // its refusal.
    m_screen.setTipoConfirmacao(0);
    m_screen.setCaption(QString());
    m_screen.warn(warning);
    rtl::Abort();
}

int ReadFrame::consider()
{
    // A detail is held as unmatched until addRow or passOver takes it off, so a reader that skips
    // an item it could not find has nothing more to call.
    m_unmatched.push_back(int(m_next));
    // The number is spent even if the detail gives no row: with the second of three unmatched, the
    // rows are numbered 1 and 3.
    return ++m_considered;
}

void ReadFrame::passOver()
{
    // Takes off the current line alone, so a second call, or one with no consider before it, does
    // nothing.
    if (!m_unmatched.empty() && m_unmatched.back() == int(m_next))
        m_unmatched.pop_back();
}

void ReadFrame::addRow(const ReturnRow &row, bool refusal)
{
    ++m_rows;
    passOver();
    // Without a repeatsAnAnswer call for this line, the row goes in as it is and takes no part in
    // the weighing.
    if (m_item.isEmpty()) {
        m_screen.addRow(row);
        return;
    }
    Answers &answers = m_answers[m_item];
    // m_items lists the items that got a row, in the order of their first one. Each therefore has
    // a deciding answer, which finish and weighAnswers index without a test.
    if (answers.said.empty())
        m_items << m_item;
    Said said = saidOf(row, lineNumber());
    // Strictly greater, so of two equally strong answers the earlier line keeps the item, while a
    // stronger one takes it over.
    const bool decides = answers.deciding < 0 || said.rank > answers.said[size_t(answers.deciding)].rank;
    if (decides) {
        said.row = m_screen.addRow(row);
        if (answers.deciding >= 0) {
            m_screen.withdrawVerdict(answers.said[size_t(answers.deciding)].row);
            if (answers.refusal)
                --m_standingRefusals;
        }
        // The index this answer gets from the push_back below; appending first would make it one
        // too high.
        answers.deciding = int(answers.said.size());
        answers.refusal = refusal;
        if (refusal)
            ++m_standingRefusals;
    } else {
        // The mark goes on a copy, after saidOf has read the row as the reader left it. A refusal
        // that does not decide is not counted in m_standingRefusals.
        ReturnRow again = row;
        markAnsweredAgain(again);
        said.row = m_screen.addRow(again);
    }
    answers.said.push_back(std::move(said));
    m_item.clear();
}

Verdict ReadFrame::confirmedBefore(const FoundItem &item, Verdict verdict, ReturnRow &row)
{
    if (!item.confirmed)
        return verdict;
    const QString paidOn = item.paidOn.isValid() ? item.paidOn.toString("dd/MM/yyyy") : QString("data anterior");
    // A return keeps its verdict, since it undoes the earlier confirmation; its line is kept for
    // finish to warn of.
    if (verdict == Verdict::Returned) {
        m_returnedLines << QString("linha %1, já baixado como pago em %2").arg(lineNumber()).arg(paidOn);
        return verdict;
    }
    m_confirmedLines << QString("linha %1").arg(lineNumber());
    row.set(Column::AVISO,
            QString("Já confirmado como pago em %1 por um retorno anterior: esta resposta não muda o item").arg(paidOn));
    // Whatever verdict the reader reached is dropped, and the caller must go on with the one
    // returned here. A refusal of a confirmed item thus does not count as a refusal.
    row.set(Column::PROCESSAR, 0);
    return Verdict::AlreadyConfirmed;
}

bool ReadFrame::returnStands() const
{
    // A return has the highest rank, so one among an item's answers is the deciding one. An item
    // with no row yet has a negative deciding and is passed over.
    for (const Answers &answers : m_answers)
        if (answers.deciding >= 0 && answers.said[size_t(answers.deciding)].situacao == kSituacaoDevolvido)
            return true;
    return false;
}

void ReadFrame::weighAnswers()
{
    QStringList conflicts, secondSendings, cameBack, agreed;
    for (const QString &item : std::as_const(m_items)) {
        const Answers &answers = m_answers[item];
        if (answers.said.size() < 2)
            continue;
        const Said &deciding = answers.said[size_t(answers.deciding)];
        QStringList warned;
        for (const Said &other : answers.said) {
            // Compared by address, since two answers of one item can hold the same values.
            if (&other == &deciding)
                continue;
            // Each pair named in the file's order, whichever decides.
            const Said &first = other.line < deciding.line ? other : deciding;
            const Said &second = other.line < deciding.line ? deciding : other;
            const QString both = QString("%1: a linha %2 diz %3, a linha %4 diz %5")
                                     .arg(item).arg(first.line).arg(first.says).arg(second.line).arg(second.says);
            // The first three cases also go to warned, which becomes the note on the deciding row;
            // an answer that agrees is told to the clerk and leaves that row as it is.
            switch (beside(deciding, other)) {
            case Beside::Conflicts:
                conflicts << QString("%1: vale a linha %2").arg(both).arg(deciding.line);
                warned << conflicts.last();
                break;
            case Beside::SecondSending:
                secondSendings << QString("%1 (linha %2): o banco recebeu de novo o pagamento já feito em %3: "
                                          "não o autorize")
                                      .arg(item).arg(other.line).arg(deciding.paidOn);
                warned << secondSendings.last();
                break;
            case Beside::CameBack:
                cameBack << QString("%1: o pagamento da linha %2 (%3) voltou, linha %4: %5")
                                .arg(item).arg(other.line).arg(other.says).arg(deciding.line)
                                .arg(deciding.note.isEmpty() ? deciding.says : deciding.note);
                warned << cameBack.last();
                break;
            case Beside::Agrees:
                agreed << QString("%1: vale a linha %2 (%3), e a linha %4 (%5) fica na grade como \"%6\"")
                              .arg(item).arg(deciding.line).arg(deciding.says).arg(other.line).arg(other.says)
                              .arg(kSituacaoRespondidoDeNovo);
                break;
            }
        }
        if (warned.isEmpty())
            continue;
        QString note = warned.join(" / ");
        // The row's own note goes first, unless a message already quotes it, as the one for a
        // payment that came back does.
        if (!deciding.note.isEmpty() && !note.contains(deciding.note))
            note = deciding.note + " / " + note;
        m_screen.annotate(deciding.row, note);
    }
    const QString path = m_screen.filePath();
    if (!conflicts.isEmpty())
        m_screen.warn(QString("O banco diz coisas diferentes de itens do arquivo \"%1\". Um item que o banco "
                              "pagou continua pago, e confira os outros antes de processar o retorno:\n%2")
                          .arg(path, listed(conflicts)));
    if (!secondSendings.isEmpty())
        m_screen.warn(QString("O arquivo \"%1\" responde a um segundo envio de itens já pagos:\n%2")
                          .arg(path, listed(secondSendings)));
    if (!cameBack.isEmpty())
        m_screen.warn(QString("O banco devolveu pagamentos do arquivo \"%1\": o título de cada um volta a "
                              "ser pago quando o retorno for processado.\n%2")
                          .arg(path, listed(cameBack)));
    if (!agreed.isEmpty())
        m_screen.inform(QString("O banco respondeu mais de uma vez por itens do arquivo \"%1\":\n%2")
                            .arg(path, listed(agreed)));
}

void ReadFrame::finish(int tipoConfirmacao, const QString &caption, bool processaEnabled)
{
    m_screen.firstRow();
    m_screen.setTipoConfirmacao(tipoConfirmacao);
    m_screen.setCaption(caption);
    // A file whose every item an earlier return confirmed has nothing left to process.
    const bool onlyConfirmed = !m_items.isEmpty()
        && std::all_of(m_items.begin(), m_items.end(), [&](const QString &item) {
               const Answers &answers = m_answers[item];
               return answers.said[size_t(answers.deciding)].situacao == kSituacaoJaConfirmado;
           });
    // onlyConfirmed asks for at least one item because all_of is true of an empty list. One
    // returned payment among confirmed ones makes it false, so the return can still be processed
    // if the file is whole and the reader allows it.
    m_screen.setProcessaEnabled(processaEnabled && whole() && !onlyConfirmed);
    if (!whole()) {
        const bool cut = std::any_of(m_notWhole.begin(), m_notWhole.end(),
                                     [](const FindingAt &f) { return f.kind == Finding::Cut; });
        m_screen.warn(notWholeWarning(m_notWhole, m_screen.filePath(), cut));
    } else if (m_considered == 0 && !m_lines.isEmpty()) {
        // An empty file was named as such when it was read.
        m_screen.warn(QString("O arquivo de retorno \"%1\" não traz nenhum item de pagamento: confira se é o "
                              "retorno de pagamentos deste banco.")
                          .arg(m_screen.filePath()));
    }
    // Needs the complete set of answers, so it runs after the last addRow.
    weighAnswers();
    const QString path = m_screen.filePath();
    if (!m_returnedLines.isEmpty())
        m_warned << QString("O banco devolveu no arquivo \"%1\" pagamentos que um retorno anterior confirmou: "
                            "processar o retorno faz o título de cada um voltar a ser pago.\n%2")
                        .arg(path, listed(m_returnedLines));
    if (!m_confirmedLines.isEmpty())
        m_told << QString("O arquivo \"%1\" responde de novo por itens que um retorno anterior já confirmou; eles "
                          "ficam na grade como \"JÁ CONFIRMADO\" e não são processados outra vez:\n%2")
                      .arg(path, listed(m_confirmedLines));
    for (const QString &warning : std::as_const(m_warned))
        m_screen.warn(warning);
    for (const QString &note : std::as_const(m_told))
        m_screen.inform(note);
    // With no row at all, one general warning about the file replaces the list of lines.
    if (m_rows == 0 && !m_unmatched.empty())
        m_screen.warn(QString("Nenhum item do arquivo \"%1\" foi encontrado entre os pagamentos enviados: "
                              "confira se é o retorno deste banco e de uma remessa desta empresa.")
                          .arg(m_screen.filePath()));
    else if (!m_unmatched.empty())
        m_screen.warn(unmatchedDetailsWarning(m_unmatched, m_screen.filePath()));
}

rtl::Currency requireAmount(const RecordLine &line, int from, int to)
{
    if (auto amount = line.amount(from, to))
        return *amount;
    throw common::EConvertError(QString("'%1' não é um valor numérico válido (posições %2 a %3)")
                                    .arg(line.text(from, to)).arg(from).arg(to));
}

QDate requireDate(const std::optional<QDate> &date, const QString &field)
{
    if (date)
        return *date;
    throw common::EConvertError(QString("'%1' não é uma data válida").arg(field));
}

QDate requireDate(const QString &ddmmyyyy)
{
    return requireDate(dateFromDigits(ddmmyyyy, DateOrder::DayMonthYear), ddmmyyyy);
}

int requireHeaderDigit(const RecordLine &header, int position)
{
    const QString digit = header.at(position);
    // A blank or empty position throws as well, and does not pass for 0.
    if (digit.size() != 1 || !digit.at(0).isDigit())
        throw common::EConvertError(
            QString("'%1' não é um valor inteiro válido (posição %2 do header do arquivo)")
                .arg(digit).arg(position));
    return digit.toInt();
}

std::optional<int> countField(const RecordLine &line, int from, int to)
{
    const QString field = line.raw(from, to);
    // The field must be digits over its full width: "000120" gives 120, a blank-padded one gives
    // no count. Meant for up to nine digits, which an int holds.
    if (field.size() != to - from + 1 || !std::all_of(field.begin(), field.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return std::nullopt;
    return field.toInt();
}

bool notStated(const RecordLine &line, int from, int to)
{
    // Blanks and zeros are one case, a figure the trailer leaves out, and checkTrailer then
    // compares nothing.
    const QString field = line.text(from, to);
    return field.isEmpty() || isAllZeros(field);
}

QString moneyText(rtl::Currency amount) { return amount.toString(2).replace(u'.', u','); }

QVariant optionalDate(const std::optional<QDate> &date)
{
    return date ? QVariant(*date) : QVariant();
}

std::optional<double> referenceNumber(const QString &text)
{
    QStringView t(text);
    while (!t.isEmpty() && t.front() == u' ')
        t = t.mid(1);
    while (!t.isEmpty() && t.back() == u' ')
        t.chop(1);
    if (t.isEmpty())
        return std::nullopt;
    for (QChar ch : t)
        if (ch < '0' || ch > '9')
            return std::nullopt;
    // Done before the length test, so a 16-position field such as "0000000000012345" gives 12345.
    // One digit is kept, so a field of zeros gives 0.
    while (t.size() > 1 && t.front() == u'0')
        t = t.mid(1);
    // Item keys are whole numbers a double holds exactly.
    if (t.size() > 15)
        return std::nullopt;
    // At most fifteen digits get here, and 999999999999999 is below 2^53, so neither the sum nor
    // the conversion to double loses a digit.
    qint64 number = 0;
    for (QChar ch : t)
        number = number * 10 + (ch.unicode() - u'0');
    return double(number);
}

} // namespace quira::returns
