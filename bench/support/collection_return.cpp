/*
 * Produces a synthetic bank return as fixed-width records and streams it to disk. Each record
 * starts as blanks and has its fields laid over it by position, then goes through a callback that
 * encodes it, ends the line and counts it. Because the callback takes one record at a time, memory
 * use does not grow with the number of titles. The 240 layout gives 2n + 4 lines and the other one
 * n + 2, so three titles make 10 or 5.
 */
#include "bench/support/collection_return.h"

#include "platform/rtl/text_file.h"

#include <QFile>

#include <functional>
#include <initializer_list>
#include <utility>

namespace bench {

namespace {

using quira::collection::TLayoutArquivo;

// Positions count from 1, hence de - 1: {4, "0000"} fills places 4 to 7. A text must end within
// tamanho, because replace() past the end would lengthen the record. Where fields overlap, the
// later one wins.
QString registro(int tamanho, std::initializer_list<std::pair<int, QString>> campos)
{
    QString r(tamanho, u' ');
    for (const auto &[de, texto] : campos)
        r.replace(de - 1, texto.size(), texto);
    return r;
}

// A bank's return reporting every title paid, laid out at the layout's positions, line
// by line to `linha`.
void arquivoRetorno(const char *banco, TLayoutArquivo layout, int n, const std::function<void(const QString &)> &linha)
{
    const QString b = QString::fromLatin1(banco);
    // Zero-filled on the left to w places, starting at 10000, so valor(0, 15) is 000000000010000
    // and not a zero amount.
    auto valor = [](int i, int w) { return QString::number(10000 + i).rightJustified(w, u'0'); };
    auto nosso = [](int i) { return QString::number(10000000 + i); };
    if (layout == TLayoutArquivo::laCNAB240) {
        linha(registro(240, {{1, "104"}, {4, "0000"}, {8, "0"}, {18, "2"}, {19, "12345678000195"},
                             {33, QString(20, u'0')}, {53, "01234"}, {58, "5"}, {59, "123456"}, {65, QString(8, u'0')},
                             {73, "ACUCAR E CIA"}, {143, "2"}}));
        linha(registro(240, {{1, "104"}, {4, "0001"}, {8, "1"}, {9, "T01"}, {184, "00000001"}, {192, "16032024"}}));
        // Each title takes two records, T and then U. Only T carries the title's own number and
        // amount; the U records are all alike.
        for (int i = 0; i < n; ++i) {
            linha(registro(240, {{1, "104"}, {4, "0001"}, {8, "3"}, {14, "T"}, {16, "06"}, {40, "140000000" + nosso(i)},
                                 {59, "DOC"}, {74, "31032024"}, {82, valor(i, 15)}, {133, "1"},
                                 {134, "000012345678909"}, {149, "JOSE DA CONCEICAO"}, {199, valor(0, 15)}}));
            linha(registro(240, {{1, "104"}, {4, "0001"}, {8, "3"}, {14, "U"}, {16, "06"}, {18, valor(0, 15)},
                                 {33, valor(0, 15)}, {48, valor(0, 15)}, {63, valor(0, 15)}, {108, valor(0, 15)},
                                 {123, valor(0, 15)}, {146, "02042024"}}));
        }
        linha(registro(240, {{1, "104"}, {4, "0001"}, {8, "5"}}));
        linha(registro(240, {{1, "104"}, {4, "9999"}, {8, "9"}}));
        return;
    }
    // Bank 104 places several fields of the 400 layout elsewhere, so both the position and the
    // content are chosen by this flag.
    const bool caixa = b == u"104";
    linha(registro(400, {{1, "02RETORNO01COBRANCA"}, {47, "ACUCAR E CIA"}, {77, b}, {95, "160324"},
                         {caixa ? 390 : 109, "00001"}, {395, "000001"}}));
    for (int i = 0; i < n; ++i)
        linha(registro(400, {{1, "1"}, {2, "02"}, {4, "12345678000195"}, {18, "1234"},
                             {caixa ? 22 : 24, caixa ? "123456" : "12345"}, {caixa ? 32 : 38, "DOC"},
                             {caixa ? 57 : 63, caixa ? "140000000" + nosso(i) : nosso(i)}, {caixa ? 80 : 83, caixa ? "000" : "109"},
                             {107, "01"}, {109, caixa ? "21" : "06"}, {153, valor(i, 13)}, {174, "01"}, {176, valor(0, 13)},
                             {215, valor(0, 13)}, {228, valor(0, 13)}, {241, valor(0, 13)}, {267, valor(0, 13)},
                             {280, valor(0, 13)}, {caixa ? 294 : 296, "020424"}, {325, "JOSE DA CONCEICAO"}}));
    linha(registro(400, {{1, "9"}}));
}

} // namespace

qint64 WriteCollectionReturn(const QString &path, const char *bank, TLayoutArquivo layout, int n)
{
    // Opened without the Text flag, so the CR LF written below reaches the file unchanged.
    // Windows-1252 uses one byte per character, which keeps character positions equal to byte
    // positions.
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return 0;
    qint64 lines = 0;
    arquivoRetorno(bank, layout, n, [&](const QString &l) {
        f.write(rtl::Windows1252::encode(l));
        f.write("\r\n", 2);
        ++lines;
    });
    return lines;
}

} // namespace bench
