#pragma once
// The bank plug-ins by name. Everything that differs from bank to bank lives in one
// stateless plug-in per bank, registered as "TcbBanco" + the three-digit code, with up
// to six operations. The engine finds the plug-in from the code it holds at the moment
// and calls the operation; a missing plug-in or operation fails with a message that
// names the bank.

#include "platform/rtl/text_lines.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace quira::collection {

class TcbTitulo;
class TcbCobranca;

using GetNomeBancoFn = QString (*)();
using CalcularDigitoNossoNumeroFn = QString (*)(const TcbTitulo &ATitulo);
using GetCampoLivreCodigoBarraFn = QString (*)(const TcbTitulo &ATitulo);
using FormatarBoletoFn = void (*)(const TcbTitulo &ATitulo, QString &AAgenciaCodigoCedente,
                                  QString &ANossoNumero, QString &ACarteira,
                                  QString &AEspecieDocumento, QString &AUsoBanco);
using GerarRemessaFn = bool (*)(TcbCobranca &ACobranca, QStringList &Remessa);
using LerRetornoFn = bool (*)(TcbCobranca &ACobranca, const rtl::TextLines &Retorno);

// One plug-in: its code and the operations it offers (a null pointer is an operation it
// does not offer).
struct TcbBancoPlugin {
    QString Codigo;  // three digits
    GetNomeBancoFn GetNomeBanco = nullptr;
    CalcularDigitoNossoNumeroFn CalcularDigitoNossoNumero = nullptr;
    GetCampoLivreCodigoBarraFn GetCampoLivreCodigoBarra = nullptr;
    FormatarBoletoFn FormatarBoleto = nullptr;
    GerarRemessaFn GerarRemessa = nullptr;
    LerRetornoFn LerRetorno = nullptr;

    QString ClassName() const { return QStringLiteral("TcbBanco") + Codigo; }
    // Whether the plug-in offers the operation of that name ("GetNomeBanco", ...).
    bool Publica(const QString &operacao) const;
};

class TcbBancoRegistry {
public:
    // The process-wide registry; the first call fills it with the 34 banks.
    static TcbBancoRegistry &instance();

    // Start-up only: adds a plug-in (a class name already present is replaced in place).
    void Registrar(const TcbBancoPlugin &plugin);

    // By class name ("TcbBanco341"); nothing when there is no such plug-in.
    const TcbBancoPlugin *FindClass(const QString &className) const;
    // By key (the three characters after "TcbBanco").
    const TcbBancoPlugin *FindKey(const QString &chave) const;
    // Class names in registration order.
    QStringList ClassNames() const;

private:
    friend void PreencherRegistroBancos(TcbBancoRegistry &registry);
    TcbBancoRegistry() = default;
    std::vector<TcbBancoPlugin> m_plugins;
    const TcbBancoPlugin *m_byNumber[1000] = {};  // fast path for digit keys
};

// Makes sure the registry holds the 34 bank plug-ins with all their operations, the
// collection files of banks 341, 653 and 104 included, registered in their fixed order by
// an explicit table (banks/registrar_bancos.cpp); later calls do nothing. The library
// calls it when it starts; the first use of the registry does the same.
void RegistrarBancos();

// The plug-in key of a bank code: three characters, zero-filled on the left.
QString ChaveBanco(const QString &codigo);

// The six operations as the engine calls them. The key of a title is that of
// Cedente->ContaBancaria->Banco.Codigo; the file operations get theirs from the caller
// (LerRetorno: the three characters as read from the file).
QString DespacharGetNomeBanco(const QString &codigoBanco);
QString DespacharCalcularDigitoNossoNumero(const TcbTitulo &ATitulo);
QString DespacharGetCampoLivreCodigoBarra(const TcbTitulo &ATitulo);
// Never fails for a missing plug-in or operation: the texts then stay as passed in.
void DespacharFormatarBoleto(const TcbTitulo &ATitulo, QString &AAgenciaCodigoCedente,
                             QString &ANossoNumero, QString &ACarteira,
                             QString &AEspecieDocumento, QString &AUsoBanco);
bool DespacharGerarRemessa(const QString &chave, TcbCobranca &ACobranca, QStringList &Remessa);
bool DespacharLerRetorno(const QString &chave, TcbCobranca &ACobranca, const rtl::TextLines &Retorno);

} // namespace quira::collection
