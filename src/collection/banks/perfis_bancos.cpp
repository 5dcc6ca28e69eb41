// The plug-ins of the banks that differ from one another only by data: their code and
// name, which nosso-número digit and free field they use, how they show the agency and
// assignor and the nosso número on the boleto, the portfolio's width, the own-use box
// and what they answer to the file operations.

#include "src/collection/banks/bancos.h"
#include "src/collection/banks/bank_rules.h"

#include <array>
#include <utility>

namespace quira::collection {

namespace perfis {

using namespace banks;

// Turns a table of bank profiles into plug-ins. A TcbBanco function asks doPerfil for its code;
// the first such call builds the plug-ins for the whole table, and later calls copy from that
// static array. Each plug-in takes its digit and free-field functions straight from its row, while
// its name and boleto callbacks are template instances tied to the row's index. At print time the
// boleto callback leads through formatar to preencher, which expands the row's text patterns using
// kCampos.
enum class Uso {
    ComoEsta,        // the own-use box takes the account's text as it stands
    Aparado,         // trimmed
    SeteSeNaoVazio,  // seven digits when not blank, else left as the layout passed it
};

// A box text is a pattern: literal characters and {fields}.
//   {ag4} {ag5}     agency, four or five digits        {dvag} {dvag1}  its digit, as is or one digit
//   {ced7} {ced8} {ced9} {cedW}  assignor code, n digits or FW        {dvced} {dvced1}  its digit
//   {cart2} {cart3} portfolio                           {nn10} {nn11}   nosso número, last n digits
//   {nn10e} {nn11e} nosso número, first n characters    {dig}  its digit through the title's bank
//   {digL}  its digit by this plug-in's own rule
struct Perfil {
    // Must match the literal given to doPerfil, leading zero included.
    const char *codigo;
    const char *nome;
    // Serves two ends: it is the digit function registered in the plug-in and the one {digL}
    // calls.
    CalcularDigitoNossoNumeroFn digito;
    GetCampoLivreCodigoBarraFn campoLivre;
    // Both patterns may name only fields listed in kCampos; they are checked when a boleto is
    // formatted, not at compile time.
    const char *agenciaCedente;
    const char *nossoNumero;
    // Sets the width of the portfolio box alone. The digit and free-field functions choose their
    // own: bank 329 prints three positions but takes its digit over two.
    int carteira;
    Uso uso;
    ArquivosBanco arquivos;
};

QString RegraPCarteira2NossoNumero11(const TcbTitulo &t)
{
    // The digit's input is 2 + 11 = 13 positions, whatever portfolio width the row prints.
    return RegraP(F(t.Carteira, 2) + F(t.NossoNumero, 11));
}

QString RegraPCarteira2NossoNumero10(const TcbTitulo &t)
{
    // One position shorter than the rule above, 2 + 10, so the two cannot be swapped between rows.
    return RegraP(F(t.Carteira, 2) + F(t.NossoNumero, 10));
}

QString RegraPCarteira3NossoNumero10(const TcbTitulo &t)
{
    // Also 13 positions like the first rule, but divided 3 + 10, matching the {cart3}{nn10} text
    // of bank 336.
    return RegraP(F(t.Carteira, 3) + F(t.NossoNumero, 10));
}

// Assignor(12) + nosso número(10) + portfolio(2) and the kind of print: 3, or 4 for a
// boleto printed by the bank (bank 336 only).
QString CampoLivreCedenteNossoNumero(const TcbTitulo &t, bool tipoImpressao)
{
    // 12 + 10 + 2 + 1 gives 25 positions. The print type is read only when tipoImpressao is true;
    // then any non-zero value yields 4.
    return F(t.Cedente->CodigoCedente, 12) + F(t.NossoNumero, 10) + F(t.Carteira, 2)
         + (tipoImpressao && t.TipoImpressaoBoleto != 0 ? QStringLiteral("4") : QStringLiteral("3"));
}

// These two fix the flag, because the table's campoLivre entry is called with the title alone.
QString CampoLivreFinaxis(const TcbTitulo &t) { return CampoLivreCedenteNossoNumero(t, false); }
QString CampoLivreC6(const TcbTitulo &t) { return CampoLivreCedenteNossoNumero(t, true); }

// Found by code; registrar_bancos.cpp gives the order of registration.
constexpr Perfil kPerfis[] = {
    {"707", "DAYCOVAL", DigitoAgenciaCarteiraNossoNumero, CampoLivreAgenciaCarteiraConvenio,
     "{ag4}-{dvag}/{ced7}-{dvced}", "{ag4}{dvag}/{cart3}/{nn10}-{digL}", 3, Uso::ComoEsta, ArquivosBanco::Nenhum},
    {"246", "ABC do Brasil", DigitoAgenciaCarteiraNossoNumero, CampoLivreAgenciaCarteiraConvenio,
     "{ag5}/{ced8}{dvced}", "{ag4}{dvag1}/{cart3}/{nn10}-{dig}", 3, Uso::Aparado, ArquivosBanco::Indisponiveis},
    {"212", " Banco Original S/A", DigitoAgenciaCarteiraNossoNumero, CampoLivreAgenciaCarteiraConvenio,
     "{ag5}/{ced8}{dvced}", "{ag4}{dvag1}/{cart3}/{nn10}-{dig}", 3, Uso::Aparado, ArquivosBanco::Indisponiveis},
    {"643", "Banco Pine S/A", DigitoAgenciaCarteiraNossoNumero, CampoLivreAgenciaCarteiraConvenio,
     "{ag4}/{ced7}", "{ag4}/{cart3}/{nn10}{dig}", 3, Uso::ComoEsta, ArquivosBanco::Indisponiveis},
    {"224", "BANCO FIBRA", DigitoAgenciaCarteiraNossoNumero, CampoLivreAgenciaCarteiraConvenio,
     "{ag4}/{ced9}{dvced}", "{ag4}/{cart3}/{nn10}-{digL}", 3, Uso::ComoEsta, ArquivosBanco::Nenhum},
    {"604", "BANCO INDUSTRIAL DO BRASIL", DigitoAgenciaCarteiraNossoNumero, CampoLivreAgenciaCarteiraConvenio,
     "{ag4}{dvag1}/{ced8}{dvced1}", "{ag4}{dvag1}/{cart3}/{nn10}-{dig}", 3, Uso::Aparado,
     ArquivosBanco::RetornoDizRemessa},
    {"329", "QI SCD", RegraPCarteira2NossoNumero11, CampoLivreAgenciaCarteiraConta,
     "{ag4}/{cedW}-{dvced}", "{nn11e}-{dig}", 3, Uso::SeteSeNaoVazio, ArquivosBanco::Nenhum},
    {"457", "UY3", RegraPCarteira2NossoNumero11, CampoLivreAgenciaCarteiraConta,
     "{ag4}-{dvag}/{cedW}-{dvced}", "{cart2}/{nn11}-{dig}", 2, Uso::ComoEsta, ArquivosBanco::Nenhum},
    {"094", "Banco FINAXIS", RegraPCarteira2NossoNumero10, CampoLivreFinaxis,
     "{ag4}-{dvag}/{cedW}-{dvced}", "{nn10e}-{dig}", 2, Uso::SeteSeNaoVazio, ArquivosBanco::Nenhum},
    {"274", "Banco BMP", RegraPCarteira2NossoNumero11, CampoLivreAgenciaCarteiraConta,
     "{ag4}-{dvag}/{cedW}-{dvced}", "{cart2}/{nn11}-{dig}", 2, Uso::ComoEsta, ArquivosBanco::Nenhum},
    {"594", "ASA SCD.", DigitoAgenciaCarteiraNossoNumero, CampoLivreAgenciaCarteiraConvenio,
     "{ag4}/{cedW}-{dvced}", "{nn11e}-{dig}", 3, Uso::SeteSeNaoVazio, ArquivosBanco::Indisponiveis},
    {"133", "CRESOL", RegraPCarteira2NossoNumero11, CampoLivreAgenciaCarteiraConta,
     "{ag4}-{dvag}/{cedW}-{dvced}", "{cart2}/{nn11}-{dig}", 2, Uso::ComoEsta, ArquivosBanco::Nenhum},
    {"336", "C6 BANK", RegraPCarteira3NossoNumero10, CampoLivreC6,
     "{ag4}-{dvag}/{cedW}-{dvced}", "{cart3}{nn10}{dig}", 3, Uso::ComoEsta, ArquivosBanco::Nenhum},
    {"208", "BTG Pactual", DigitoBradesco, CampoLivreBradesco,
     "{ag4}-{dvag}/{cedW}-{dvced}", "{cart2}/{nn11}-{dig}", 2, Uso::ComoEsta, ArquivosBanco::Nenhum},
    {"637", "Banco Sofisa S.A.", DigitoAgenciaCarteiraNossoNumero, CampoLivreAgenciaCarteiraConvenio,
     "{ag4}/{cedW}{dvced}", "{ag4}/{cart3}/{nn10e}-{dig}", 3, Uso::SeteSeNaoVazio, ArquivosBanco::Indisponiveis},
};

// Ties a pattern name to the function that produces its text; preencher walks the list of these
// for each field it meets.
struct CampoDoPadrao {
    // Written without braces and compared exactly, including case.
    QStringView nome;
    // The profile is passed for the sake of {digL}, which needs the row's own digit function; the
    // other fields read only the title.
    QString (*valor)(const TcbTitulo &t, const Perfil &p);
};

// The lambdas capture nothing, which is what lets them convert to plain function pointers. Names
// must stay unique, since the search in preencher does not stop at the first match and a later
// duplicate would win.
const CampoDoPadrao kCampos[] = {
    {u"ag4", [](const TcbTitulo &t, const Perfil &) { return F(conta(t).CodigoAgencia, 4); }},
    {u"ag5", [](const TcbTitulo &t, const Perfil &) { return F(conta(t).CodigoAgencia, 5); }},
    {u"dvag", [](const TcbTitulo &t, const Perfil &) { return conta(t).DigitoAgencia; }},
    {u"dvag1", [](const TcbTitulo &t, const Perfil &) { return F(conta(t).DigitoAgencia, 1); }},
    {u"ced7", [](const TcbTitulo &t, const Perfil &) { return F(t.Cedente->CodigoCedente, 7); }},
    {u"ced8", [](const TcbTitulo &t, const Perfil &) { return F(t.Cedente->CodigoCedente, 8); }},
    {u"ced9", [](const TcbTitulo &t, const Perfil &) { return F(t.Cedente->CodigoCedente, 9); }},
    {u"cedW", [](const TcbTitulo &t, const Perfil &) { return FW(t.Cedente->CodigoCedente); }},
    {u"dvced", [](const TcbTitulo &t, const Perfil &) { return t.Cedente->DigitoCodigoCedente; }},
    {u"dvced1", [](const TcbTitulo &t, const Perfil &) { return F(t.Cedente->DigitoCodigoCedente, 1); }},
    {u"cart2", [](const TcbTitulo &t, const Perfil &) { return F(t.Carteira, 2); }},
    {u"cart3", [](const TcbTitulo &t, const Perfil &) { return F(t.Carteira, 3); }},
    {u"nn10", [](const TcbTitulo &t, const Perfil &) { return F(t.NossoNumero, 10); }},
    {u"nn11", [](const TcbTitulo &t, const Perfil &) { return F(t.NossoNumero, 11); }},
    {u"nn10e", [](const TcbTitulo &t, const Perfil &) { return F(t.NossoNumero.left(10), 10); }},
    {u"nn11e", [](const TcbTitulo &t, const Perfil &) { return F(t.NossoNumero.left(11), 11); }},
    {u"dig", [](const TcbTitulo &t, const Perfil &) { return t.CalcularDigitoNossoNumero(); }},
    {u"digL", [](const TcbTitulo &t, const Perfil &p) { return p.digito(t); }},
};

// Copies literal characters and replaces each {name} with its value. For "{ag4}/{ced7}", agency
// 0123 and assignor 0004567, it finds "ag4" between positions 0 and 4, copies the "/" at 5, finds
// "ced7" between 6 and 11, and returns "0123/0004567".
QString preencher(const char *padrao, const TcbTitulo &t, const Perfil &p)
{
    const QString texto = QString::fromLatin1(padrao);
    QString saida;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        if (texto.at(i) != u'{') {
            saida += texto.at(i);
            continue;
        }
        // Relies on each opening brace having its closing one, as the patterns in kPerfis do.
        const qsizetype fim = texto.indexOf(u'}', i);
        // A view into texto, which is not modified in the loop, so it stays valid without copying
        // the name.
        const QStringView nome = QStringView(texto).mid(i + 1, fim - i - 1);
        const CampoDoPadrao *campo = nullptr;
        for (const CampoDoPadrao &c : kCampos)
            if (c.nome == nome)
                campo = &c;
        // Q_ASSERT does nothing in builds with QT_NO_DEBUG, and the next line uses the pointer at
        // once; a new field name therefore has to be added to kCampos before a pattern uses it.
        Q_ASSERT(campo);
        saida += campo->valor(t, p);
        // Moves to the closing brace; the loop's own increment then steps past it.
        i = fim;
    }
    return saida;
}

// Common to all the rows: what varies comes in through the profile, while the species is "DM" for
// each of them.
void formatar(const Perfil &p, const TcbTitulo &t, QString &AAgenciaCodigoCedente, QString &ANossoNumero,
              QString &ACarteira, QString &AEspecieDocumento, QString &AUsoBanco)
{
    AAgenciaCodigoCedente = preencher(p.agenciaCedente, t, p);
    ANossoNumero = preencher(p.nossoNumero, t, p);
    ACarteira = F(t.Carteira, p.carteira);
    AEspecieDocumento = QStringLiteral("DM");
    // There is no default, so a value added to Uso without a case here would leave AUsoBanco as
    // the caller passed it.
    switch (p.uso) {
    case Uso::ComoEsta: AUsoBanco = conta(t).UsoBanco; break;
    case Uso::Aparado: AUsoBanco = UsoBancoAparado(t); break;
    // The one mode that can keep the incoming text, hence the output parameter instead of an
    // assignment.
    case Uso::SeteSeNaoVazio: UsoBanco7SeNaoVazio(t, AUsoBanco); break;
    }
}

// The name callback takes no arguments, so the row is fixed by the template index and each row
// gets a function of its own.
template <size_t I>
QString nome()
{
    // Decoded as UTF-8 and otherwise unchanged; the leading space in bank 212's name is kept.
    return QString::fromUtf8(kPerfis[I].nome);
}

template <size_t I>
void formatarBoleto(const TcbTitulo &t, QString &AAgenciaCodigoCedente, QString &ANossoNumero, QString &ACarteira,
                    QString &AEspecieDocumento, QString &AUsoBanco)
{
    formatar(kPerfis[I], t, AAgenciaCodigoCedente, ANossoNumero, ACarteira, AEspecieDocumento, AUsoBanco);
}

template <size_t I>
TcbBancoPlugin plugin()
{
    // Has to be constexpr because the bank's code is used below inside a template argument.
    // Binding the reference works because kPerfis has static storage.
    constexpr const Perfil &p = kPerfis[I];
    return PluginDe<CodigoBanco(p.codigo), nome<I>>(p.digito, p.campoLivre, formatarBoleto<I>, p.arquivos);
}

// Expands the indices 0, 1, 2 and so on into one plugin<I>() call per row, in table order. The
// array's size follows the pack, so a new row needs no change here.
template <size_t... I>
std::array<TcbBancoPlugin, sizeof...(I)> plugins(std::index_sequence<I...>)
{
    return {plugin<I>()...};
}

TcbBancoPlugin doPerfil(const char *codigo)
{
    // Built once, on the first call, with initialisation that C++ makes thread-safe; the index
    // sequence takes its length from kPerfis.
    static const auto todos = plugins(std::make_index_sequence<std::size(kPerfis)>());
    for (const TcbBancoPlugin &p : todos)
        if (p.Codigo == QLatin1String(codigo))
            return p;
    // Reaching this is undefined behaviour, not an error result, so doPerfil may be called only
    // with a code present in the table.
    Q_UNREACHABLE();
}

} // namespace perfis

// From here on, each function pairs a fixed code with its row and returns its own copy of the
// plug-in. A new bank needs both a row in kPerfis and a function like these.
TcbBancoPlugin TcbBanco707() { return perfis::doPerfil("707"); }
TcbBancoPlugin TcbBanco246() { return perfis::doPerfil("246"); }
TcbBancoPlugin TcbBanco212() { return perfis::doPerfil("212"); }
TcbBancoPlugin TcbBanco643() { return perfis::doPerfil("643"); }
TcbBancoPlugin TcbBanco224() { return perfis::doPerfil("224"); }
TcbBancoPlugin TcbBanco604() { return perfis::doPerfil("604"); }
TcbBancoPlugin TcbBanco329() { return perfis::doPerfil("329"); }
TcbBancoPlugin TcbBanco457() { return perfis::doPerfil("457"); }
// The code is text, so the leading zero is part of the match; "94" would find no row.
TcbBancoPlugin TcbBanco094() { return perfis::doPerfil("094"); }
TcbBancoPlugin TcbBanco274() { return perfis::doPerfil("274"); }
TcbBancoPlugin TcbBanco594() { return perfis::doPerfil("594"); }
TcbBancoPlugin TcbBanco133() { return perfis::doPerfil("133"); }
TcbBancoPlugin TcbBanco336() { return perfis::doPerfil("336"); }
TcbBancoPlugin TcbBanco208() { return perfis::doPerfil("208"); }
TcbBancoPlugin TcbBanco637() { return perfis::doPerfil("637"); }

} // namespace quira::collection
