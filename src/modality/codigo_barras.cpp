#include "src/modality/codigo_barras.h"

#include "src/common/rotinas.h"

#include <algorithm>

namespace quira::modality {

namespace {

const QString kLinhaTamanho = QStringLiteral("Atenção! Quantidade de dígitos da Linha Digitável Incorreta!");
const QString kLinhaDigitos = QStringLiteral("Atenção! Linha Digitável Incorreta!\rDac´s da Linha Digitável não conferem!");
const QString kCodigoTamanho = QStringLiteral("Atenção! Quantidade de dígitos do Código de Barra Incorreta!");
const QString kCodigoDigito =
    QStringLiteral("Atenção! Código de Barra Incorreto!\rDígito verificador do Código de Barras não confere!");
const QString kArrecadacaoDigito = QStringLiteral("Atenção! Dígito Verificador não confere!");
const QString kBlocoTamanho = QStringLiteral("Atenção! O Bloco da Linha digitável deverá conter 12 dígitos. Por favor verifique.");
const QString kBloco1 =
    QStringLiteral("Atenção! O Bloco 1 deve ser preenchido antes de preencher os demais blocos. Por favor verifique.");
const QString kBlocoDigito = QStringLiteral("Atenção! Dígito Verificardo não confere!");

bool somenteDigitos(const QString &texto, int tamanho)
{
    if (texto.size() != tamanho)
        return false;
    for (QChar c : texto)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

// The value identifier (third digit) chooses the modulus of every digit of a utility
// code: 6 and 7 (reais, other unit) modulus 10, anything else 11.
int moduloArrecadacao(QChar identificador) { return identificador == u'6' || identificador == u'7' ? 10 : 11; }

// General check digit of a utility code: position 4, over the other 43 digits.
bool digitoGeralArrecadacaoConfere(const QString &codigo)
{
    const int digito = common::DigitoModulo(codigo.left(3) + codigo.mid(4), moduloArrecadacao(codigo[2]));
    return codigo[3] == QChar(u'0' + digito);
}

// The due date a utility code may carry as AAAAMMDD: from character 24 for segment 6,
// from character 20 otherwise.
QDate vencimentoArrecadacao(const QString &codigo, const QDate &dataEmissao)
{
    const QString texto = codigo.mid(codigo.size() > 1 && codigo[1] == u'6' ? 23 : 19, 8);
    if (!somenteDigitos(texto, 8))
        return {};
    const QDate data(texto.left(4).toInt(), texto.mid(4, 2).toInt(), texto.mid(6, 2).toInt());
    if (!data.isValid() || (dataEmissao.isValid() && data < dataEmissao))
        return {};
    return data;
}

// Writes the bar code of a typed line into `codigo` and answers its length: bank and
// currency, general digit, factor and amount, then the free field's three pieces without
// their field digits. A piece cut short by a short text is cut short in the code; a
// screen checks thousands of scanned lines, so this makes no string of its own.
qsizetype codigoDaLinha(QStringView linha, char16_t (&codigo)[44])
{
    struct Trecho {
        qsizetype de, tamanho;
    };
    static constexpr Trecho trechos[] = {{0, 4}, {32, 1}, {33, 14}, {4, 5}, {10, 10}, {21, 10}};
    qsizetype escrito = 0;
    for (const Trecho &t : trechos) {
        if (t.de >= linha.size())
            continue;
        const QStringView parte = linha.sliced(t.de, std::min(t.tamanho, linha.size() - t.de));
        std::copy(parte.utf16(), parte.utf16() + parte.size(), codigo + escrito);
        escrito += parte.size();
    }
    return escrito;
}

// The bar code of a utility typed line: each block without its check digit.
QString codigoDaLinhaArrecadacao(const QString &linha)
{
    return linha.mid(0, 11) + linha.mid(12, 11) + linha.mid(24, 11) + linha.mid(36, 11);
}

// Each block's digit by the modulus of the value identifier, then the general digit of
// the code the blocks make.
bool linhaArrecadacaoConfere(const QString &linha)
{
    const int modulo = moduloArrecadacao(linha[2]);
    for (int bloco = 0; bloco < 4; ++bloco)
        if (linha[bloco * 12 + 11] != QChar(u'0' + common::DigitoModulo(linha.mid(bloco * 12, 11), modulo)))
            return false;
    return digitoGeralArrecadacaoConfere(codigoDaLinhaArrecadacao(linha));
}

} // namespace

QString CodigoDigitado(const QString &texto)
{
    QString codigo;
    codigo.reserve(texto.size());
    for (QChar c : texto)
        if (c != u'.' && c != u'-' && !c.isSpace())
            codigo += c;
    return codigo;
}

bool LinhaArrecadacao(const QString &texto) { return texto.startsWith(u'8') && somenteDigitos(texto, 48); }

QString LinhaDigitavelParaCodigoBarras(const QString &Linha)
{
    char16_t codigo[44];
    return QString(reinterpret_cast<const QChar *>(codigo), codigoDaLinha(Linha, codigo));
}

bool VerificaCodigoBoleto(EventoCodigoBoleto evento, TipoLeiaute tipo, bool modalidadeDaPagina)
{
    return evento == EventoCodigoBoleto::Enter || tipo == TipoLeiaute::LinhaDigitavel || modalidadeDaPagina;
}

QString RecusaCodigoBoleto(const QString &texto, TipoLeiaute tipo)
{
    if (tipo == TipoLeiaute::LinhaDigitavel) {
        if (LinhaArrecadacao(texto))
            return linhaArrecadacaoConfere(texto) ? QString() : kLinhaDigitos;
        if (!somenteDigitos(texto, 47))
            return kLinhaTamanho;
        // The field digits leave the amount unchecked: the rebuilt bar code's general
        // digit covers it.
        char16_t codigo[44];
        const qsizetype tamanho = codigoDaLinha(texto, codigo);
        if (!common::ValidaLinhaDigitavel(texto) || !common::ValidaCodigoBarras(QStringView(codigo, tamanho)))
            return kLinhaDigitos;
        return {};
    }
    if (!somenteDigitos(texto, 44))
        return kCodigoTamanho;
    const bool confere = texto[0] == u'8' ? digitoGeralArrecadacaoConfere(texto) : common::ValidaCodigoBarras(texto);
    return confere ? QString() : kCodigoDigito;
}

QString CodigoBarrasDoCodigo(const QString &texto, TipoLeiaute tipo)
{
    if (tipo == TipoLeiaute::CodigoBarra)
        return texto;
    return LinhaArrecadacao(texto) ? codigoDaLinhaArrecadacao(texto) : LinhaDigitavelParaCodigoBarras(texto);
}

CodigosBoleto CodigosArmazenados(const QString &texto)
{
    if (texto.size() == 44)
        return {texto, {}};
    if (texto.size() == 47)
        return {LinhaDigitavelParaCodigoBarras(texto), texto};
    if (LinhaArrecadacao(texto))
        return {codigoDaLinhaArrecadacao(texto), texto};
    return {};
}

CodBarArrecadacao DecompoeCodBarArrecadacao(const QString &Codigo, const QDate &DataEmissao)
{
    if (!somenteDigitos(Codigo, 44))
        return {{}, kCodigoTamanho};
    if (!digitoGeralArrecadacaoConfere(Codigo))
        return {{}, kArrecadacaoDigito};
    const int modulo = moduloArrecadacao(Codigo[2]);
    const auto bloco = [&](int inicio) {
        const QString parte = Codigo.mid(inicio, 11);
        return parte + QString::number(common::DigitoModulo(parte, modulo));
    };
    TCodBarFEBRABAN c;
    c.codigoBarra = Codigo;
    c.linhaDigitavelBloco1 = bloco(0);
    c.linhaDigitavelBloco2 = bloco(11);
    c.linhaDigitavelBloco3 = bloco(22);
    c.linhaDigitavelBloco4 = bloco(33);
    c.DataVencimento = vencimentoArrecadacao(Codigo, DataEmissao);
    c.Valor = rtl::Currency::fromCents(Codigo.mid(4, 11).toLongLong());
    return {c, {}};
}

bool CodBarTemVencimento(const QString &Codigo, const QDate &DataEmissao)
{
    return Codigo.size() == 44 && vencimentoArrecadacao(Codigo, DataEmissao).isValid();
}

QString LinhaDigitavelArrecadacao(const TCodBarFEBRABAN &codigo)
{
    return codigo.linhaDigitavelBloco1 + codigo.linhaDigitavelBloco2 + codigo.linhaDigitavelBloco3
           + codigo.linhaDigitavelBloco4;
}

std::optional<rtl::Currency> ValorEmReais(const TCodBarFEBRABAN &codigo)
{
    const QChar identificador = codigo.codigoBarra.size() > 2 ? codigo.codigoBarra[2] : QChar();
    if ((identificador != u'6' && identificador != u'8') || codigo.Valor <= rtl::Currency())
        return std::nullopt;
    return codigo.Valor;
}

RecusaBloco VerificaBlocoLinhaDigitavel(const QString &bloco, const QString &bloco1)
{
    if (bloco.size() != 12)
        return {RecusaBloco::Tamanho, kBlocoTamanho};
    if (bloco1.size() < 12)
        return {RecusaBloco::Bloco1Incompleto, kBloco1};
    const int modulo = moduloArrecadacao(bloco1[2]);
    const auto digito = [](QChar c) { return c >= u'0' && c <= u'9' ? c.unicode() - u'0' : 0; };
    if (common::DigitoModulo(bloco.left(11), modulo) != digito(bloco[11]))
        return {RecusaBloco::Digito, kBlocoDigito};
    return {};
}

QString CodigoBarrasDosBlocos(const QString &bloco1, const QString &bloco2, const QString &bloco3,
                              const QString &bloco4)
{
    if ((bloco1 + bloco2 + bloco3 + bloco4).size() != 48)
        return {};
    return bloco1.left(11) + bloco2.left(11) + bloco3.left(11) + bloco4.left(11);
}

} // namespace quira::modality
