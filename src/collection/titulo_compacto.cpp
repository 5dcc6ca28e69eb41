/*
 * Packs a title into a short run of bytes by writing only the properties that differ from a newly
 * built title. One table, kCampos, drives both directions: Gravar writes a field's index and
 * value, and Ler walks the same table, filling in the fields it finds and resetting the rest. The
 * parts a title shares with others are not in the bytes; Partes holds them and hands them back.
 * Rebuilding a title therefore takes both, the bytes through Ler and the parts through darA.
 */
#include "src/collection/titulo_compacto.h"

#include <limits>
#include <optional>

namespace quira::collection::compacto {

namespace {

// The title's properties, each once, in the order of the bytes. Every property of a title
// not among its shared parts must be here, or a kept title would come back without it:
// the sizes below stop the build when the title (or the payer, or the Pix result) gains
// one, until it is added.
static_assert(sizeof(void *) != 8 || sizeof(TcbTitulo) == 864, "a new property of TcbTitulo: add it to kCampos");
// The payer and the Pix result lie inside the title by value, and their own fields are listed one
// by one in the table. The sizes are those of a 64-bit build; elsewhere the checks pass without
// comparing.
static_assert(sizeof(void *) != 8 || sizeof(TcbPessoa) == 144, "a new property of TcbPessoa: add it to kCampos");
static_assert(sizeof(void *) != 8 || sizeof(TQrCodePIX) == 96, "a new property of TQrCodePIX: add it to kCampos");

// Selects both the encoding of a field and which accessors of its Campo are set.
enum class Tipo : std::uint8_t { Texto, Lista, Inteiro, Data, Valor, ValorOpcional };

// One property as the table sees it. Only the accessors for its tipo are set and the others stay
// null, so each switch must use those of its own case.
struct Campo {
    Tipo tipo;
    QString *(*texto)(TcbTitulo &) = nullptr;
    QStringList *(*lista)(TcbTitulo &) = nullptr;
    // Integers go through a getter and a setter rather than a pointer, because most of these
    // fields are enums converted to and from int.
    int (*inteiro)(const TcbTitulo &) = nullptr;
    void (*definirInteiro)(TcbTitulo &, int) = nullptr;
    QDate *(*data)(TcbTitulo &) = nullptr;
    rtl::Currency *(*valor)(TcbTitulo &) = nullptr;
    std::optional<rtl::Currency> *(*opcional)(TcbTitulo &) = nullptr;
};

constexpr Campo texto(QString *(*f)(TcbTitulo &)) { Campo c{Tipo::Texto}; c.texto = f; return c; }
constexpr Campo lista(QStringList *(*f)(TcbTitulo &)) { Campo c{Tipo::Lista}; c.lista = f; return c; }
constexpr Campo inteiro(int (*ler)(const TcbTitulo &), void (*definir)(TcbTitulo &, int))
{
    Campo c{Tipo::Inteiro};
    c.inteiro = ler;
    c.definirInteiro = definir;
    return c;
}
constexpr Campo data(QDate *(*f)(TcbTitulo &)) { Campo c{Tipo::Data}; c.data = f; return c; }
constexpr Campo valor(rtl::Currency *(*f)(TcbTitulo &)) { Campo c{Tipo::Valor}; c.valor = f; return c; }
// An amount a new title has not: its presence in the bytes is what sets it.
constexpr Campo opcional(std::optional<rtl::Currency> *(*f)(TcbTitulo &))
{
    Campo c{Tipo::ValorOpcional};
    c.opcional = f;
    return c;
}

using T = TcbTitulo;

// A field's position here is the byte that names it in the output, so inserting, removing or
// moving an entry changes the meaning of bytes already written; adding at the end keeps them
// readable. The payer's address and account are absent because Partes carries them.
constexpr Campo kCampos[] = {
    inteiro([](const T &t) { return int(t.TipoOcorrencia); }, [](T &t, int v) { t.TipoOcorrencia = TTipoOcorrencia(v); }),
    texto([](T &t) { return &t.OcorrenciaOriginal; }),
    texto([](T &t) { return &t.MotivoRejeicaoComando; }),
    texto([](T &t) { return &t.LocalPagamento; }),
    inteiro([](const T &t) { return int(t.Sacado.TipoInscricao); },
            [](T &t, int v) { t.Sacado.TipoInscricao = TTipoInscricao(v); }),
    texto([](T &t) { return &t.Sacado.NumeroCPFCGC; }),
    texto([](T &t) { return &t.Sacado.Nome; }),
    texto([](T &t) { return &t.Sacado.EnderecoCedente; }),
    texto([](T &t) { return &t.Sacado.RazaoSocial; }),
    texto([](T &t) { return &t.SeuNumero; }),
    texto([](T &t) { return &t.NossoNumero; }),
    texto([](T &t) { return &t.NumeroDocumento; }),
    texto([](T &t) { return &t.Carteira; }),
    inteiro([](const T &t) { return int(t.AceiteDocumento); }, [](T &t, int v) { t.AceiteDocumento = TAceiteDocumento(v); }),
    inteiro([](const T &t) { return int(t.ImprimeComprovanteEntrega); },
            [](T &t, int v) { t.ImprimeComprovanteEntrega = TImprimeComprovanteEntrega(v); }),
    inteiro([](const T &t) { return int(t.ImprimeFichaRegistro); },
            [](T &t, int v) { t.ImprimeFichaRegistro = TImprimeFichaRegistro(v); }),
    inteiro([](const T &t) { return int(t.EspecieDocumento); },
            [](T &t, int v) { t.EspecieDocumento = TEspecieDocumento(v); }),
    data([](T &t) { return &t.DataProcessamento; }),
    data([](T &t) { return &t.DataDocumento; }),
    data([](T &t) { return &t.DataVencimento; }),
    data([](T &t) { return &t.DataOcorrencia; }),
    data([](T &t) { return &t.DataCredito; }),
    data([](T &t) { return &t.DataAbatimento; }),
    data([](T &t) { return &t.DataDesconto; }),
    data([](T &t) { return &t.DataMoraJuros; }),
    data([](T &t) { return &t.DataProtesto; }),
    data([](T &t) { return &t.DataBaixa; }),
    valor([](T &t) { return &t.ValorDocumento; }),
    valor([](T &t) { return &t.ValorDespesaCobranca; }),
    valor([](T &t) { return &t.ValorAbatimento; }),
    valor([](T &t) { return &t.ValorDesconto; }),
    valor([](T &t) { return &t.ValorMoraJuros; }),
    valor([](T &t) { return &t.ValorIOF; }),
    valor([](T &t) { return &t.ValorOutrasDespesas; }),
    valor([](T &t) { return &t.ValorOutrosCreditos; }),
    valor([](T &t) { return &t.ValorPago; }),
    opcional([](T &t) { return &t.ValorCredito; }),
    lista([](T &t) { return &t.Instrucoes; }),
    inteiro([](const T &t) { return int(t.EmissaoBoleto); }, [](T &t, int v) { t.EmissaoBoleto = TEmissaoBoleto(v); }),
    valor([](T &t) { return &t.DescontoAbatimento; }),
    valor([](T &t) { return &t.ValorCobrado; }),
    texto([](T &t) { return &t.Parcela; }),
    inteiro([](const T &t) { return t.TipoIdentificadorBoleto; }, [](T &t, int v) { t.TipoIdentificadorBoleto = v; }),
    inteiro([](const T &t) { return t.CobrancaRegistrada; }, [](T &t, int v) { t.CobrancaRegistrada = v; }),
    texto([](T &t) { return &t.DataJuliana; }),
    texto([](T &t) { return &t.ChaveASBACE; }),
    inteiro([](const T &t) { return t.GeraObsevacaoPadraoVariaveis; },
            [](T &t, int v) { t.GeraObsevacaoPadraoVariaveis = v; }),
    texto([](T &t) { return &t.QRCodePix.idLocation; }),
    texto([](T &t) { return &t.QRCodePix.Location; }),
    texto([](T &t) { return &t.QRCodePix.QrCode; }),
    texto([](T &t) { return &t.QRCodePix.IdTX; }),
    inteiro([](const T &t) { return t.TipoImpressaoBoleto; }, [](T &t, int v) { t.TipoImpressaoBoleto = v; }),
};
// The index is written as a single byte.
static_assert(std::size(kCampos) < 256);

// The baseline for both directions, built on first use and then kept. Gravar omits what equals it
// and Ler restores what was omitted from it, so it must never be modified, even through lido.
const TcbTitulo &novo()
{
    static const TcbTitulo titulo;
    return titulo;
}

// The properties are read from the title as given; the accessors take a title that
// can be written, for reading too.
TcbTitulo &lido(const TcbTitulo &t) { return const_cast<TcbTitulo &>(t); }

// A null text and an empty one are told apart, as a title's texts are.
bool mesmoTexto(const QString &a, const QString &b)
{
    // QString's == takes null and empty as equal, so nullness has to be settled first.
    if (a.isNull() || b.isNull())
        return a.isNull() && b.isNull();
    return a == b;
}
bool mesmaLista(const QStringList &a, const QStringList &b)
{
    if (a.size() != b.size())
        return false;
    // Compared line by line with mesmoTexto, since the list's own == would miss a null line
    // against an empty one.
    for (qsizetype i = 0; i < a.size(); ++i)
        if (!mesmoTexto(a.at(i), b.at(i)))
            return false;
    return true;
}

// Decides whether Gravar may leave a field out. It must be as strict as the encoding: a difference
// overlooked here is lost when the title is read back.
bool igualAoNovo(const Campo &c, const TcbTitulo &t, const TcbTitulo &novo)
{
    TcbTitulo &n = lido(novo);
    TcbTitulo &v = lido(t);
    switch (c.tipo) {
    case Tipo::Texto: return mesmoTexto(*c.texto(v), *c.texto(n));
    case Tipo::Lista: return mesmaLista(*c.lista(v), *c.lista(n));
    case Tipo::Inteiro: return c.inteiro(t) == c.inteiro(novo);
    case Tipo::Data: return *c.data(v) == *c.data(n);
    case Tipo::Valor: return *c.valor(v) == *c.valor(n);
    case Tipo::ValorOpcional: return *c.opcional(v) == *c.opcional(n);
    }
    return true;
}

// Writes seven bits a byte, lowest first, with the high bit set while more follow. 300 becomes
// 0xAC 0x02, and anything below 128 takes one byte.
void numero(std::vector<std::uint8_t> &bytes, std::uint64_t n)
{
    while (n >= 0x80) {
        bytes.push_back(std::uint8_t(n | 0x80));
        n >>= 7;
    }
    bytes.push_back(std::uint8_t(n));
}

// Folds the sign into the lowest bit so that small negatives stay short: 0, -1, 1, -2 become 0, 1,
// 2, 3. Without it, -1 would take ten bytes.
void comSinal(std::vector<std::uint8_t> &bytes, std::int64_t n)
{
    numero(bytes, (std::uint64_t(n) << 1) ^ std::uint64_t(n >> 63));
}

// A text: its size, whether it is null and whether it needs more than Latin-1, then its
// characters, one byte each or two.
void gravarTexto(std::vector<std::uint8_t> &bytes, const QString &s)
{
    const char16_t *c = reinterpret_cast<const char16_t *>(s.constData());
    const qsizetype n = s.size();
    // Collects the bits of all the characters; if none goes above 0xFF, one byte each is enough. A
    // single wider character makes the whole text use two.
    char16_t todos = 0;
    for (qsizetype i = 0; i < n; ++i)
        todos |= c[i];
    const bool largo = todos > 0xFF;
    // Bit 0 marks null, bit 1 marks two-byte characters and the size sits above them. A
    // three-letter Latin-1 text gives 3 << 2 = 12, then its 3 bytes; a null text is just 1.
    numero(bytes, std::uint64_t(n) << 2 | (largo ? 2u : 0u) | (s.isNull() ? 1u : 0u));
    const std::size_t antes = bytes.size();
    bytes.resize(antes + std::size_t(largo ? 2 * n : n));
    // Taken after the resize, which may move the storage.
    std::uint8_t *out = bytes.data() + antes;
    for (qsizetype i = 0; i < n; ++i) {
        *out++ = std::uint8_t(c[i]);
        if (largo)
            *out++ = std::uint8_t(c[i] >> 8);
    }
}

// A cursor over bytes written by Gravar. The end is looked at only between fields, through fim();
// within a field the reads follow the sizes found in the bytes, so the input must be a whole,
// unaltered result of Gravar for this same table.
class Leitor {
public:
    Leitor(const std::uint8_t *bytes, std::size_t size) : m_p(bytes), m_fim(bytes + size) {}
    bool fim() const { return m_p >= m_fim; }
    std::uint8_t byte() { return *m_p++; }
    // Reverses the free function numero: 0xAC 0x02 gives 0x2C | 2 << 7, which is 44 + 256 = 300.
    std::uint64_t numero()
    {
        std::uint64_t n = 0;
        for (int desloca = 0;; desloca += 7) {
            const std::uint8_t b = *m_p++;
            n |= std::uint64_t(b & 0x7F) << desloca;
            if (!(b & 0x80))
                return n;
        }
    }
    // Undoes the folding: an odd number is a negative, so 3 gives 1 ^ -1 = -2.
    std::int64_t comSinal()
    {
        const std::uint64_t z = numero();
        return std::int64_t(z >> 1) ^ -std::int64_t(z & 1);
    }
    void texto(QString &s)
    {
        const std::uint64_t cabeca = numero();
        const qsizetype size = qsizetype(cabeca >> 2);
        // A null text has no characters after its header, so the cursor is already at the next
        // item.
        if (cabeca & 1) {
            s = QString();
            return;
        }
        // Size zero without the null bit is an empty text that is not null, a difference
        // mesmoTexto relies on.
        if (size == 0) {
            s = QString(QLatin1StringView(""));
            return;
        }
        // Into the text's own storage when it has room (a title read after another).
        if (s.isDetached() && s.capacity() >= size)
            s.resize(size);
        else
            s = QString(size, Qt::Uninitialized);
        char16_t *out = reinterpret_cast<char16_t *>(s.data());
        if (cabeca & 2) {
            // Low byte first, as gravarTexto writes it, whatever the machine's byte order.
            for (qsizetype i = 0; i < size; ++i, m_p += 2)
                out[i] = char16_t(m_p[0] | m_p[1] << 8);
        } else {
            for (qsizetype i = 0; i < size; ++i)
                out[i] = m_p[i];
            m_p += size;
        }
    }

private:
    const std::uint8_t *m_p;
    const std::uint8_t *m_fim;
};

// Puts one field back to its value in a new title. Ler needs it because the receiver may still
// hold the previous title's data.
void aoNovo(const Campo &c, TcbTitulo &t, const TcbTitulo &novo)
{
    TcbTitulo &n = lido(novo);
    switch (c.tipo) {
    case Tipo::Texto: *c.texto(t) = *c.texto(n); break;
    case Tipo::Lista: *c.lista(t) = *c.lista(n); break;
    case Tipo::Inteiro: c.definirInteiro(t, c.inteiro(n)); break;
    case Tipo::Data: *c.data(t) = *c.data(n); break;
    case Tipo::Valor: *c.valor(t) = *c.valor(n); break;
    case Tipo::ValorOpcional: *c.opcional(t) = *c.opcional(n); break;
    }
}

} // namespace

// Appends to bytes without clearing them, so the caller must keep track of where each title starts
// and ends. A title equal to a new one adds nothing. With TipoIdentificadorBoleto at 5 instead of
// 4, the field adds two bytes: its index and 10, the folded 5.
void Gravar(const TcbTitulo &titulo, std::vector<std::uint8_t> &bytes)
{
    TcbTitulo &t = lido(titulo);
    const TcbTitulo &n = novo();
    for (std::size_t i = 0; i < std::size(kCampos); ++i) {
        const Campo &c = kCampos[i];
        if (igualAoNovo(c, titulo, n))
            continue;
        bytes.push_back(std::uint8_t(i));
        switch (c.tipo) {
        case Tipo::Texto: gravarTexto(bytes, *c.texto(t)); break;
        case Tipo::Lista:
            // The number of lines comes first, then each line as a text with its own header.
            numero(bytes, std::uint64_t(c.lista(t)->size()));
            for (const QString &linha : *c.lista(t))
                gravarTexto(bytes, linha);
            break;
        case Tipo::Inteiro: comSinal(bytes, c.inteiro(titulo)); break;
        // A null date never gets here, because it equals the new title's.
        case Tipo::Data: comSinal(bytes, c.data(t)->toJulianDay()); break;
        // The raw integer is kept, so an amount comes back exactly, without passing through text
        // or floating point.
        case Tipo::Valor: comSinal(bytes, c.valor(t)->raw()); break;
        // value() cannot throw here: an unset amount equals the new title's and was skipped above.
        case Tipo::ValorOpcional: comSinal(bytes, c.opcional(t)->value().raw()); break;
        }
    }
}

// Overwrites every field of the table in t, which may be reused from one title to the next. The
// parts held by Partes are left as they are, so the caller still has to call darA when they
// differ.
void Ler(const std::uint8_t *bytes, std::size_t size, TcbTitulo &t)
{
    Leitor leitor(bytes, size);
    const TcbTitulo &n = novo();
    // proximo is the index of the next field present in the bytes. At the end it takes the table's
    // size, which no field has, so all remaining fields are reset.
    std::size_t proximo = leitor.fim() ? std::size(kCampos) : leitor.byte();
    for (std::size_t i = 0; i < std::size(kCampos); ++i) {
        const Campo &c = kCampos[i];
        // One pass is enough because Gravar writes indexes in rising order; an index out of order
        // would never be matched.
        if (i != proximo) {
            aoNovo(c, t, n);
            continue;
        }
        switch (c.tipo) {
        case Tipo::Texto: leitor.texto(*c.texto(t)); break;
        case Tipo::Lista: {
            QStringList &linhas = *c.lista(t);
            // Lines already in the list are kept by the resize, so their storage can be used
            // again.
            linhas.resize(qsizetype(leitor.numero()));
            for (QString &linha : linhas)
                leitor.texto(linha);
            break;
        }
        case Tipo::Inteiro: c.definirInteiro(t, int(leitor.comSinal())); break;
        case Tipo::Data: *c.data(t) = QDate::fromJulianDay(leitor.comSinal()); break;
        case Tipo::Valor: *c.valor(t) = rtl::Currency::fromRaw(leitor.comSinal()); break;
        case Tipo::ValorOpcional: *c.opcional(t) = rtl::Currency::fromRaw(leitor.comSinal()); break;
        }
        // Read only after the value has been consumed, when the cursor stands on the next index or
        // at the end.
        proximo = leitor.fim() ? std::size(kCampos) : leitor.byte();
    }
}

// Keeps handles to the five parts rather than their contents, so titles sharing them can go on
// sharing after being packed.
Partes::Partes(const TcbTitulo &t)
    : cedente(t.Cedente), avalista(t.SacadoAvalista), emissaoQrCode(t.EmissaoQrCode),
      enderecoSacado(t.Sacado.Endereco), contaSacado(t.Sacado.ContaBancaria)
{
}

// True only when all five parts are shared with the title, in which case this Partes can serve for
// it as well.
bool Partes::saoAsDe(const TcbTitulo &t) const
{
    return cedente.CompartilhaCom(t.Cedente) && avalista.CompartilhaCom(t.SacadoAvalista)
           && emissaoQrCode.CompartilhaCom(t.EmissaoQrCode) && enderecoSacado.CompartilhaCom(t.Sacado.Endereco)
           && contaSacado.CompartilhaCom(t.Sacado.ContaBancaria);
}

// Replaces only the parts not already shared, so a receiver reused for titles with the same parts
// is left untouched.
void Partes::darA(TcbTitulo &t) const
{
    if (!cedente.CompartilhaCom(t.Cedente))
        t.Cedente = cedente;
    if (!avalista.CompartilhaCom(t.SacadoAvalista))
        t.SacadoAvalista = avalista;
    if (!emissaoQrCode.CompartilhaCom(t.EmissaoQrCode))
        t.EmissaoQrCode = emissaoQrCode;
    if (!enderecoSacado.CompartilhaCom(t.Sacado.Endereco))
        t.Sacado.Endereco = enderecoSacado;
    if (!contaSacado.CompartilhaCom(t.Sacado.ContaBancaria))
        t.Sacado.ContaBancaria = contaSacado;
}

} // namespace quira::collection::compacto
