#include "src/printing/cheques/textos_cheque.h"

#include "src/common/extenso.h"
#include "src/common/rotinas.h"
#include "src/printing/print_formats.h"

#include <algorithm>

namespace quira::printing::cheques {

namespace {

constexpr int kFimDoExtenso = 110;  // positions of the words beyond it never print
constexpr int kLarguraNominal = 55;

struct Varredura {
    QString texto;
    bool fechado = false;
    int p = 0;  // the position after the scan
};

// Copies the words from position `inicio` (1-based) up to `limite`; the second position
// past their end closes them with asterisks up to `preenchimento` and ")".
Varredura varre(const QString &palavras, const QString &prefixo, int inicio, int limite, int preenchimento)
{
    Varredura v{prefixo};
    int p = inicio;
    int alem = 0;  // positions past the end of the words, one after another
    while (p <= limite && alem <= 1) {
        if (p <= palavras.size()) {
            v.texto += palavras.at(p - 1);
            alem = 0;
            ++p;
            continue;
        }
        if (alem == 1) {
            v.texto += QString(std::max(0, preenchimento - p), u'*') + u')';
            v.fechado = true;
            p = std::max(p + 1, preenchimento + 1);
        }
        ++alem;
        ++p;
    }
    v.p = p;
    return v;
}

QString asteriscosEntre(int de, int ate) { return QString(std::max(0, ate - de + 1), u'*'); }

// The words that join a city's name ("São José dos Pinhais") keep their place whole.
bool ligacao(const QString &palavra)
{
    static const QStringList kLigacoes{QStringLiteral("de"), QStringLiteral("da"), QStringLiteral("do"),
                                       QStringLiteral("das"), QStringLiteral("dos"), QStringLiteral("e")};
    return kLigacoes.contains(palavra, Qt::CaseInsensitive);
}

// The city in at most `largura` characters: its words but the last one to their initial,
// one by one from the left, until it fits; then cut.
QString cidadeQueCabe(const QString &cidade, int largura)
{
    if (cidade.size() <= largura)
        return cidade;
    QStringList palavras = cidade.split(u' ', Qt::SkipEmptyParts);
    for (qsizetype i = 0; i + 1 < palavras.size(); ++i) {
        if (ligacao(palavras[i]) || palavras[i].size() <= 2)
            continue;
        palavras[i] = palavras[i].left(1) + u'.';
        const QString abreviada = palavras.join(u' ');
        if (abreviada.size() <= largura)
            return abreviada;
    }
    return palavras.join(u' ').left(std::max(0, largura)).trimmed();
}

} // namespace

LinhasExtenso ExtensoCheque(const QString &palavras, LeiauteExtenso leiaute, const QString &valorFormatado)
{
    // Layout B gives the words' first line the room the amount in figures leaves.
    const int v = leiaute == LeiauteExtenso::B ? int(valorFormatado.size()) : 0;
    const QString prefixo =
        leiaute == LeiauteExtenso::B ? QString(u'(' + valorFormatado + QStringLiteral(")(")) : QStringLiteral("(");
    const int limite1 = leiaute == LeiauteExtenso::B ? 52 - v : 55;
    const Varredura linha1 = varre(palavras, prefixo, 1, limite1, limite1);
    LinhasExtenso linhas{linha1.texto, {}, linha1.fechado};
    if (linha1.fechado) {
        linhas.linha2 = u'(' + asteriscosEntre(linha1.p, kFimDoExtenso - v) + u')';
        return linhas;
    }
    const int preenchimento2 = leiaute == LeiauteExtenso::B ? 107 - v : kFimDoExtenso;
    const Varredura linha2 = varre(palavras, QString(), limite1 + 1, kFimDoExtenso, preenchimento2);
    linhas.linha2 = linha2.texto;
    linhas.fechado = linha2.fechado;
    return linhas;
}

QString PalavrasCheque(const common::TExtenso &extenso, rtl::Currency valor)
{
    return maiusculas(extenso.GetExtenso(valor));
}

QString NominalCheque(const QString &nominal)
{
    return nominal + QString(std::max(0, kLarguraNominal - int(nominal.size())), u'*');
}

QString LocalDataCheque(const QString &cidade, const QDate &data, int largura)
{
    const QString texto = data.toString(QStringLiteral("dd/MM/yyyy"));
    const QString diaMes = QStringLiteral(", ") + texto.mid(0, 2) + QStringLiteral("    ")
                         + common::NomeMes(texto.mid(3, 2).toInt());
    return cidadeQueCabe(cidade, largura - int(diaMes.size())) + diaMes;
}

QString AnoCheque(const QDate &data) { return data.toString(QStringLiteral("dd/MM/yyyy")).mid(6, 4); }

QString ValorCheque(rtl::Currency valor) { return u'(' + formatoNumero(valor) + u')'; }

} // namespace quira::printing::cheques
