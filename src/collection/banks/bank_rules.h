#pragma once
// The field notation and the rules that several bank plug-ins share. F(x, n) is the
// property right-aligned and zero-filled to n, FL left-aligned and zero-filled, FLB and
// FB blank-filled; FW is the assignor code to seven positions or to its own length when
// longer.

#include "src/collection/banco_registry.h"
#include "src/collection/check_digits.h"
#include "src/collection/cobranca.h"
#include "src/collection/field_format.h"
#include "src/collection/titulo.h"

namespace quira::collection::banks {

inline QString F(const QString &s, int n) { return Formatar(s, n, false, u'0'); }
inline QString FL(const QString &s, int n) { return Formatar(s, n, true, u'0'); }
inline QString FLB(const QString &s, int n) { return Formatar(s, n, true, u' '); }
inline QString FB(const QString &s, int n) { return Formatar(s, n, false, u' '); }
QString FW(const QString &codigoCedente);

inline const TcbContaBancaria &conta(const TcbTitulo &t) { return t.Cedente->ContaBancaria; }

// Weights 2 to 7 from the right; remainder 0 gives "0", 1 gives "P", r gives 11 - r.
QString RegraP(const QString &digitos);

// Agency(4) + portfolio(3) + nosso número(10), modulo 10.
QString DigitoAgenciaCarteiraNossoNumero(const TcbTitulo &t);
// Agency(4) + portfolio(3) + agreement(7) + nosso número(10) + that digit.
QString CampoLivreAgenciaCarteiraConvenio(const TcbTitulo &t);
// Agency(4) + portfolio(2) + nosso número(11) + account(7) + "0".
QString CampoLivreAgenciaCarteiraConta(const TcbTitulo &t);

// The own-use box: trimmed, or set to UsoBanco(7) only when it is not blank.
QString UsoBancoAparado(const TcbTitulo &t);
void UsoBanco7SeNaoVazio(const TcbTitulo &t, QString &AUsoBanco);

// The two-digit year that the correspondent 422 puts into the nosso número: the year of
// the title's own dates (document, processing, due date, the first one set), so that
// the same title always gives the same code.
QString AnoDoTitulo(const TcbTitulo &t);

// Banks 237 and 208: digit and free field by correspondent bank.
QString DigitoBradesco(const TcbTitulo &t);
QString CampoLivreBradesco(const TcbTitulo &t);

// The nosso número(15), agency(4) and account(7), modulo 10 (banks 275 and 356).
QString DigitoNossoNumeroAgenciaConta(const TcbTitulo &t);

// The file operations of the banks without collection files.
bool SemRemessa(TcbCobranca &, QStringList &);
bool SemRetorno(TcbCobranca &, const rtl::TextLines &);
[[noreturn]] void RemessaIndisponivel(const char *codigo, const QString &nome);
[[noreturn]] void RetornoIndisponivel(const char *codigo, const QString &nome, bool dizRemessa = false);

// What a bank answers to the two file operations.
enum class ArquivosBanco {
    Nenhum,             // both answer false
    Indisponiveis,      // both fail, naming the bank
    RetornoDizRemessa,  // both fail, the return's message speaking of a remittance file
};

TcbBancoPlugin Plugin(const char *codigo, GetNomeBancoFn nome, CalcularDigitoNossoNumeroFn digito,
                      GetCampoLivreCodigoBarraFn campoLivre, FormatarBoletoFn formatar,
                      GerarRemessaFn remessa, LerRetornoFn retorno);

// A bank code as a template argument: PluginDe<"001", GetNomeBanco>(...).
struct CodigoBanco {
    char texto[4] = {};
    constexpr CodigoBanco(const char *codigo)
    {
        for (int i = 0; i < 3; ++i)
            texto[i] = codigo[i];
    }
};

template <CodigoBanco Codigo, GetNomeBancoFn Nome>
bool RemessaIndisponivelDe(TcbCobranca &, QStringList &)
{
    RemessaIndisponivel(Codigo.texto, Nome());
}

template <CodigoBanco Codigo, GetNomeBancoFn Nome, bool DizRemessa>
bool RetornoIndisponivelDe(TcbCobranca &, const rtl::TextLines &)
{
    RetornoIndisponivel(Codigo.texto, Nome(), DizRemessa);
}

// The plug-in of a bank, its file operations as `arquivos` says.
template <CodigoBanco Codigo, GetNomeBancoFn Nome>
TcbBancoPlugin PluginDe(CalcularDigitoNossoNumeroFn digito, GetCampoLivreCodigoBarraFn campoLivre,
                        FormatarBoletoFn formatar, ArquivosBanco arquivos)
{
    GerarRemessaFn remessa = nullptr;
    LerRetornoFn retorno = nullptr;
    switch (arquivos) {
    case ArquivosBanco::Nenhum:
        remessa = SemRemessa;
        retorno = SemRetorno;
        break;
    case ArquivosBanco::Indisponiveis:
        remessa = RemessaIndisponivelDe<Codigo, Nome>;
        retorno = RetornoIndisponivelDe<Codigo, Nome, false>;
        break;
    case ArquivosBanco::RetornoDizRemessa:
        remessa = RemessaIndisponivelDe<Codigo, Nome>;
        retorno = RetornoIndisponivelDe<Codigo, Nome, true>;
        break;
    }
    return Plugin(Codigo.texto, Nome, digito, campoLivre, formatar, remessa, retorno);
}

// The plug-in of a bank with collection files of its own (banks 341, 653 and 104).
template <CodigoBanco Codigo, GetNomeBancoFn Nome>
TcbBancoPlugin PluginDe(CalcularDigitoNossoNumeroFn digito, GetCampoLivreCodigoBarraFn campoLivre,
                        FormatarBoletoFn formatar, GerarRemessaFn remessa, LerRetornoFn retorno)
{
    return Plugin(Codigo.texto, Nome, digito, campoLivre, formatar, remessa, retorno);
}

} // namespace quira::collection::banks
