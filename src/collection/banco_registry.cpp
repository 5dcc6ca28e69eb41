/*
 * Keeps the table of bank plug-ins and routes each bank operation to the function its plug-in
 * offers. A call takes a three-character key from a code, a title or its caller, looks it up, and
 * checks both the plug-in and the function pointer before calling through it. The number index
 * points into the plug-in vector, so the two must change together. A failed lookup throws with the
 * key in the message, except when formatting a boleto.
 */
#include "src/collection/banco_registry.h"

#include "src/collection/exception.h"
#include "src/collection/field_format.h"
#include "src/collection/titulo.h"
#include "src/collection/banks/bancos.h"


namespace quira::collection {

namespace {

// Exactly three ASCII digits give an index from 0 to 999, so "033" gives 33 and fits m_byNumber;
// anything else gives -1, which callers must test before indexing.
int numericKey(const QString &chave)
{
    if (chave.size() != 3)
        return -1;
    int n = 0;
    for (QChar ch : chave) {
        const char16_t c = ch.unicode();
        if (c < u'0' || c > u'9')
            return -1;
        n = n * 10 + (c - u'0');
    }
    return n;
}

[[noreturn]] void fail(const char *message, const QString &chave)
{
    throw Exception(QString::fromUtf8(message).arg(chave));
}

} // namespace

// The name must match exactly, case included; a set function pointer converts to true, and an
// unknown name gives false.
bool TcbBancoPlugin::Publica(const QString &operacao) const
{
    if (operacao == QLatin1String("GetNomeBanco"))
        return GetNomeBanco;
    if (operacao == QLatin1String("CalcularDigitoNossoNumero"))
        return CalcularDigitoNossoNumero;
    if (operacao == QLatin1String("GetCampoLivreCodigoBarra"))
        return GetCampoLivreCodigoBarra;
    if (operacao == QLatin1String("FormatarBoleto"))
        return FormatarBoleto;
    if (operacao == QLatin1String("GerarRemessa"))
        return GerarRemessa;
    if (operacao == QLatin1String("LerRetorno"))
        return LerRetorno;
    return false;
}

TcbBancoRegistry &TcbBancoRegistry::instance()
{
    static TcbBancoRegistry registry;
    // The static's initializer runs the fill once, even when threads race on the first call. The
    // filler must work on the reference it gets: calling instance() from inside it would re-enter
    // this initialization.
    static const bool filled = (PreencherRegistroBancos(registry), true);
    (void)filled;
    return registry;
}

// Growing the vector can move its elements, so a pointer that FindKey gave out earlier may dangle
// after this call.
void TcbBancoRegistry::Registrar(const TcbBancoPlugin &plugin)
{
    bool replaced = false;
    for (auto &existing : m_plugins) {
        // Overwriting in place keeps the plug-in's position, and with it the order ClassNames
        // reports.
        if (existing.Codigo == plugin.Codigo) {
            existing = plugin;
            replaced = true;
        }
    }
    if (!replaced)
        m_plugins.push_back(plugin);
    // The vector may have moved: rebuild the fast path.
    std::fill(std::begin(m_byNumber), std::end(m_byNumber), nullptr);
    for (const auto &p : m_plugins) {
        const int n = numericKey(p.Codigo);
        if (n >= 0)
            m_byNumber[n] = &p;
    }
}

const TcbBancoPlugin *TcbBancoRegistry::FindKey(const QString &chave) const
{
    const int n = numericKey(chave);
    // For a digit key the index is the final answer: null means no plug-in has that code.
    if (n >= 0)
        return m_byNumber[n];
    // Only keys that are not three digits get here, and they are compared as exact text.
    for (const auto &p : m_plugins)
        if (p.Codigo == chave)
            return &p;
    return nullptr;
}

const TcbBancoPlugin *TcbBancoRegistry::FindClass(const QString &className) const
{
    static const QString prefix = QStringLiteral("TcbBanco");
    if (!className.startsWith(prefix))
        return nullptr;
    // "TcbBanco341" leaves the key "341".
    return FindKey(className.mid(prefix.size()));
}

QStringList TcbBancoRegistry::ClassNames() const
{
    QStringList names;
    for (const auto &p : m_plugins)
        names << p.ClassName();
    return names;
}

void RegistrarBancos()
{
    (void)TcbBancoRegistry::instance();
}

QString ChaveBanco(const QString &codigo)
{
    return Formatar(codigo, 3, false, u'0');
}

QString DespacharGetNomeBanco(const QString &codigoBanco)
{
    // Fills the code first, so that "1" and "001" reach the same plug-in.
    const QString chave = ChaveBanco(codigoBanco);
    const TcbBancoPlugin *p = TcbBancoRegistry::instance().FindKey(chave);
    if (!p)
        fail("O banco %1 não está disponível", chave);
    if (!p->GetNomeBanco)
        fail("O nome do banco %1 não está disponível", chave);
    return p->GetNomeBanco();
}

QString DespacharCalcularDigitoNossoNumero(const TcbTitulo &ATitulo)
{
    const QString chave = ATitulo.ChaveBanco();
    const TcbBancoPlugin *p = TcbBancoRegistry::instance().FindKey(chave);
    // A missing plug-in and a missing operation are told apart, each with its own message.
    if (!p)
        fail("Os boletos para o banco %1 não estão disponíveis", chave);
    if (!p->CalcularDigitoNossoNumero)
        fail("O cálculo do dígito do nosso número para o banco %1 não está disponível", chave);
    return p->CalcularDigitoNossoNumero(ATitulo);
}

QString DespacharGetCampoLivreCodigoBarra(const TcbTitulo &ATitulo)
{
    const QString chave = ATitulo.ChaveBanco();
    const TcbBancoPlugin *p = TcbBancoRegistry::instance().FindKey(chave);
    if (!p)
        fail("Os boletos para o banco %1 não estão disponíveis", chave);
    if (!p->GetCampoLivreCodigoBarra)
        fail("A geração de código de barras para títulos do banco %1 não está disponível", chave);
    return p->GetCampoLivreCodigoBarra(ATitulo);
}

void DespacharFormatarBoleto(const TcbTitulo &ATitulo, QString &AAgenciaCodigoCedente,
                             QString &ANossoNumero, QString &ACarteira,
                             QString &AEspecieDocumento, QString &AUsoBanco)
{
    const TcbBancoPlugin *p = TcbBancoRegistry::instance().FindKey(ATitulo.ChaveBanco());
    // Returns quietly, so the caller's five texts must already hold what is to be shown without a
    // plug-in.
    if (!p || !p->FormatarBoleto)
        return;
    p->FormatarBoleto(ATitulo, AAgenciaCodigoCedente, ANossoNumero, ACarteira, AEspecieDocumento, AUsoBanco);
}

// The key is used as passed, with no zero fill: "1" would not find "001" and would throw. The
// returned bool is the plug-in's own answer, so false does not mean that the operation is missing.
bool DespacharGerarRemessa(const QString &chave, TcbCobranca &ACobranca, QStringList &Remessa)
{
    const TcbBancoPlugin *p = TcbBancoRegistry::instance().FindKey(chave);
    if (!p)
        fail("Processamento de arquivos remessa / retorno para o banco %1 não está disponível", chave);
    if (!p->GerarRemessa)
        fail("A geração de arquivo remessa para o banco %1 não está disponível", chave);
    return p->GerarRemessa(ACobranca, Remessa);
}

// As for the remittance, the key is not filled or trimmed here; characters that match no plug-in
// end in the exception.
bool DespacharLerRetorno(const QString &chave, TcbCobranca &ACobranca, const rtl::TextLines &Retorno)
{
    const TcbBancoPlugin *p = TcbBancoRegistry::instance().FindKey(chave);
    if (!p)
        fail("Processamento de arquivos remessa / retorno para o banco %1 não está disponível", chave);
    if (!p->LerRetorno)
        fail("O processamento de arquivo retorno do banco %1 não está disponível", chave);
    return p->LerRetorno(ACobranca, Retorno);
}

} // namespace quira::collection
