#include "src/remittance/file_check.h"

#include <QFile>
#include <algorithm>
#include <stdexcept>
#include <vector>

namespace quira::remittance {

namespace check_messages {
QString lengthFault(int line)
{
    return QStringLiteral("Arquivo com erro na linha %1 (Tamanho inválido).\rTente gerá-lo novamente!")
        .arg(line);
}
const QString H1 = QStringLiteral("Problemas com o Header do arquivo, tente gerá-lo novamente!");
const QString H2 = QStringLiteral("Problemas com o Header do Lote, tente gerá-lo novamente!");
const QString H3 = QStringLiteral(
    "Problemas com o Header do arquivo(linha 1). Tente gerá-lo novamente!");
const QString T1 = QStringLiteral(
    "Problemas com o final do arquivo, faltando o registro Trailler! Tente gerá-lo novamente!");
const QString F = QStringLiteral("Faltando linhas no arquivo, tente gerá-lo novamente!");
const QString C1 = QStringLiteral("A quantidade de títulos que deveriam ser enviados ao banco,\r"
                                  "não confere com a quantidade gerada!");
const QString C2 = QStringLiteral(
    "A quantidade de títulos/lançamentos que deveriam ser enviados ao banco,\r"
    "não confere com a quantidade gerada!");
const QString V = QStringLiteral("O Valor Total a Pagar não confere com a soma \r"
                                 "dos valores de pagamento de cada título!");
QString trailerFault(int n)
{
    return QStringLiteral("Problemas com o registro Trailler(linha %1)! Tente gerá-lo novamente!")
        .arg(n);
}
} // namespace check_messages

namespace {

using namespace check_messages;

enum class Header { None, Cnab240, Pagfor, Unibanco };
enum class Trailer { None, Type9T1, Type9T2, Pagfor, Unibanco, Citibank };
enum class Count { None, DifferenceC1, DifferenceC2, SumC1, RecordsMinus2C1 };

constexpr int kAnyBank = -1;

// Record length, first matching row wins. An empty layout matches any layout; a
// layout starting with '!' matches any other than the one named.
struct LengthRule {
    std::vector<int> banks;  // {kAnyBank} for any
    const char *layout;
    int length;
    int trlLength;  // length of Citibank "TRL" records under this row
};
const std::vector<LengthRule> kLengthRules = {
    {{1}, "", 240, 0},
    {{237}, "CNAB 500", 500, 0},
    {{237}, "CNAB 240", 240, 0},
    {{341, 356, 399}, "", 240, 0},
    {{409}, "", 320, 0},
    {{33, 756}, "", 240, 0},
    {{kAnyBank}, "CNAB 240", 240, 0},
    {{745}, "!CNAB 240", 600, 100},
    {{kAnyBank}, "CNAB 320", 320, 0},
    {{kAnyBank}, "CNAB 400", 400, 0},
    {{kAnyBank}, "CNAB 500", 500, 0},
    {{kAnyBank}, "CNAB 600", 600, 0},
    {{kAnyBank}, "", 0, 0},
};

struct TestRule {
    int bank;
    const char *layout;  // "" for any
    Header header;
    Trailer trailer;
    Count count;
};
const std::vector<TestRule> kTestRules = {
    {1, "", Header::Cnab240, Trailer::Type9T1, Count::DifferenceC2},
    {237, "CNAB 500", Header::Pagfor, Trailer::Pagfor, Count::RecordsMinus2C1},
    {237, "CNAB 240", Header::Cnab240, Trailer::Type9T2, Count::DifferenceC1},
    {341, "", Header::Cnab240, Trailer::Type9T2, Count::DifferenceC1},
    {356, "", Header::Cnab240, Trailer::Type9T2, Count::DifferenceC1},
    {399, "", Header::Cnab240, Trailer::Type9T1, Count::DifferenceC1},
    {409, "", Header::Unibanco, Trailer::Unibanco, Count::SumC1},
    {745, "", Header::None, Trailer::Citibank, Count::None},
};

bool layoutMatches(const char *rule, const QString &layout)
{
    const QString r = QString::fromLatin1(rule);
    if (r.isEmpty())
        return true;
    if (r.startsWith(QLatin1Char('!')))
        return layout != r.mid(1);
    return layout == r;
}

const LengthRule &lengthRule(int bank, const QString &layout)
{
    for (const auto &rule : kLengthRules) {
        const bool bankOk = rule.banks.front() == kAnyBank
            || std::find(rule.banks.begin(), rule.banks.end(), bank) != rule.banks.end();
        if (bankOk && layoutMatches(rule.layout, layout))
            return rule;
    }
    return kLengthRules.back();
}

TestRule testRule(int bank, const QString &layout)
{
    for (const auto &rule : kTestRules)
        if (rule.bank == bank && layoutMatches(rule.layout, layout))
            return rule;
    return {bank, "", Header::None, Trailer::None, Count::None};
}

// What the check reads of the file's records (one byte per character, CR LF or a bare LF
// ends a line, an end-of-file byte 1A may follow the last): the first two, the last, how
// many, and the first whose length is wrong.
// Read a block at a time, so a big file is never held whole; a line is looked at where
// it stands in the block, and only the lines kept are copied.
struct FileRecords {
    QByteArray first;
    QByteArray second;
    QByteArray last;
    size_t count = 0;
    size_t badLength = 0;  // 1 for the first line; 0 for none
};

template <class Expected>
FileRecords readRecords(const QString &path, Expected expectedLength)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(
            QStringLiteral("Não foi possível ler o arquivo %1").arg(path).toStdString());
    FileRecords records;
    // A line with its LF and the CR before it, if any, taken off.
    const auto take = [&](QByteArrayView line) {
        if (line.endsWith('\n'))
            line.chop(1);
        if (line.endsWith('\r'))
            line.chop(1);
        ++records.count;
        if (records.badLength == 0) {
            const int expected = expectedLength(line);
            if (expected >= 0 && line.size() != expected)
                records.badLength = records.count;
        }
        if (records.count == 1)
            records.first = line.toByteArray();
        else if (records.count == 2)
            records.second = line.toByteArray();
        return line;
    };
    constexpr qint64 kBlock = 1 << 16;
    QByteArray block;
    QByteArray rest;  // the start of a line the block before ended in
    while (!file.atEnd()) {
        block = file.read(kBlock);
        if (block.isEmpty())
            break;
        QByteArrayView last;
        qsizetype from = 0;
        for (qsizetype end; (end = block.indexOf('\n', from)) >= 0; from = end + 1) {
            const QByteArrayView line(block.constData() + from, end + 1 - from);
            if (rest.isEmpty()) {
                last = take(line);
            } else {
                rest += line;
                records.last = take(rest).toByteArray();
                rest.clear();
            }
        }
        if (!last.isNull())
            records.last = last.toByteArray();
        rest += QByteArrayView(block).sliced(from);
    }
    // The end-of-file byte after the last line end closes the file and is no record.
    if (!rest.isEmpty() && rest != QByteArrayView("\x1A"))
        records.last = take(rest).toByteArray();
    return records;
}

// A position read as a number; anything else reads as -1 so that it never matches.
qint64 numberAt(const QByteArray &line, int from, int to)
{
    if (line.size() < to)
        return -1;
    bool ok = false;
    const qint64 n = line.mid(from - 1, to - from + 1).trimmed().toLongLong(&ok);
    return ok ? n : -1;
}

char charAt(const QByteArray &line, int pos)
{
    return line.size() >= pos ? line.at(pos - 1) : '\0';
}

} // namespace

bool VerificaArquivoRemessa(const FileCheckInput &in, Messages &messages)
{
    bool fault = false;
    auto report = [&](const QString &text) {
        messages.information(text);
        fault = true;
    };
    const LengthRule &length = lengthRule(in.codigoBanco, in.leiaute);
    const TestRule tests = testRule(in.codigoBanco, in.leiaute);
    const FileRecords lines = readRecords(in.path, [&](QByteArrayView line) {
        if (in.codigoBanco == 745) {
            if (line.startsWith("TRL"))
                return length.trlLength;
            if (!line.startsWith("PAY"))
                return -1;
        }
        return length.length;
    });
    if (lines.badLength)
        report(lengthFault(int(lines.badLength)));

    int n = 0;
    const QByteArray &first = lines.first;
    size_t next = 1;
    switch (tests.header) {
    case Header::Cnab240: {
        if (numberAt(first, 1, 3) != in.codigoBanco || charAt(first, 8) != '0') {
            report(H1);
            return false;
        }
        const QByteArray &second = lines.second;
        next = 2;
        if (numberAt(second, 1, 3) != in.codigoBanco || charAt(second, 8) != '1') {
            report(H2);
            return false;
        }
        n = 1;
        break;
    }
    case Header::Pagfor:
        if (charAt(first, 1) != '0' || numberAt(first, 495, 500) != 1) {
            report(H1);
            return false;
        }
        n = 1;
        break;
    case Header::Unibanco:
        if (charAt(first, 1) != '0' || numberAt(first, 315, 320) != 1) {
            report(H3);
            return false;
        }
        n = 1;
        break;
    case Header::None:
        break;
    }

    // The records after the headers read, counted on from them; the last of all, or the
    // last header when there is nothing after it.
    const QByteArray last = lines.count >= next ? lines.last : QByteArray();
    if (lines.count > next)
        n += int(lines.count - next);
    switch (tests.trailer) {
    case Trailer::Type9T1:
    case Trailer::Type9T2:
        if (numberAt(last, 8, 8) != 9)
            report(tests.trailer == Trailer::Type9T1 ? T1 : trailerFault(n));
        break;
    case Trailer::Pagfor:
        if (charAt(last, 1) != '9')
            report(T1);
        else if (numberAt(last, 495, 500) != n)
            report(F);
        break;
    case Trailer::Unibanco:
        if (charAt(last, 1) != '9')
            report(trailerFault(n));
        else if (numberAt(last, 315, 320) != n)
            report(F);
        break;
    case Trailer::Citibank:
        if (!last.startsWith("TRL"))
            report(trailerFault(n));
        else if (numberAt(last, 4, 18) != n)
            report(F);
        break;
    case Trailer::None:
        break;
    }

    const double arquivo = in.qtdeRegistrosArquivo, lote = in.qtdeRegistrosLote;
    const QString &countMessage = tests.count == Count::DifferenceC2 ? C2 : C1;
    bool countOk = true;
    switch (tests.count) {
    case Count::DifferenceC1:
    case Count::DifferenceC2:
        countOk = arquivo - lote == in.qtdeDetalhes;
        break;
    case Count::SumC1:
        countOk = arquivo + lote == in.qtdeDetalhes;
        break;
    case Count::RecordsMinus2C1:
        countOk = n - 2 == in.qtdeDetalhes;
        break;
    case Count::None:
        break;
    }
    // Every item of the batch must be in the file, whatever the bank's own count test.
    if (!countOk || in.itensEscritos != in.itensLote)
        report(countMessage);

    if (in.valorTotalArquivo.toString(2) != in.valorTotalPagamento.toString(2))
        report(V);
    return !fault;
}

} // namespace quira::remittance
