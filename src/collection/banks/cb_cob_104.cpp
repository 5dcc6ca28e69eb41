// Caixa Econômica Federal; its remittance and return are the CNAB 240 and 400 collection
// files (files/).

#include "src/collection/banks/bancos.h"
#include "src/collection/banks/bank_rules.h"
#include "src/collection/files/cnab240_caixa.h"

namespace quira::collection {

namespace banco_104 {

using namespace banks;

// Supplies bank 104's rules: a 17-position nosso número, a free field that rearranges it, and
// boleto texts that include the document kind. The beneficiary code has a six- or seven-position
// form, chosen by a flag on the Cedente that both the bar code and the printed text consult.
// Unlike banks that give PluginDe an ArquivosBanco value, TcbBanco104 gives it a pair of functions
// for remittance and return.
constexpr char kCodigo[] = "104";

QString GetNomeBanco()
{
    return QStringLiteral("Caixa Econ. Federal");
}

QString CalcularDigitoNossoNumero(const TcbTitulo &t)
{
    return Modulo11(F(t.NossoNumero, 17), 9);
}

QString GetCampoLivreCodigoBarra(const TcbTitulo &t)
{
    // Either form fills seven positions: 123456 with digit 0 becomes 1234560, while a
    // seven-position code leaves no room for its digit.
    const QString cedente = t.Cedente->Cedente7posicoes
        ? F(t.Cedente->CodigoCedente, 7)
        : F(t.Cedente->CodigoCedente, 6) + F(t.Cedente->DigitoCodigoCedente, 1);
    // The cuts below use fixed offsets, so they rely on all 17 positions being there.
    const QString n = F(t.NossoNumero, 17);
    // The nosso número's kind digits (positions 1 and 2) go between its groups.
    const QString campo = cedente + n.mid(2, 3) + n.mid(0, 1) + n.mid(5, 3) + n.mid(1, 1) + n.mid(8, 9);
    // The closing digit covers the 24 positions before it, 7 + 17, so it can only be added last.
    return campo + Modulo11(campo, 9);
}

QString especie(TEspecieDocumento kind)
{
    using E = TEspecieDocumento;
    switch (kind) {
    case E::edApoliceSeguro: return QStringLiteral("AP");
    case E::edCheque: return QStringLiteral("CH");
    case E::edDuplicataMercantil: return QStringLiteral("DM");
    case E::edDuplicataMercantialIndicacao: return QStringLiteral("DMI");
    case E::edDuplicataRural: return QStringLiteral("DR");
    case E::edDuplicataServico: return QStringLiteral("DS");
    case E::edDuplicataServicoIndicacao: return QStringLiteral("DSI");
    case E::edFatura: return QStringLiteral("FAT");
    case E::edLetraCambio: return QStringLiteral("LC");
    case E::edMensalidadeEscolar: return QStringLiteral("ME");
    case E::edNotaCreditoComercial: return QStringLiteral("NCC");
    case E::edNotaCreditoExportacao: return QStringLiteral("NCE");
    case E::edNotaCreditoIndustrial: return QStringLiteral("NCI");
    case E::edNotaCreditoRural: return QStringLiteral("NCR");
    case E::edNotaDebito: return QStringLiteral("ND");
    case E::edNotaPromissoria: return QStringLiteral("NP");
    case E::edNotaPromissoriaRural: return QStringLiteral("NPR");
    case E::edNotaSeguro: return QStringLiteral("NS");
    case E::edParcelaConsorcio: return QStringLiteral("PC");
    case E::edRecibo: return QStringLiteral("RC");
    case E::edTriplicataMercantil: return QStringLiteral("TM");
    case E::edTriplicataServico: return QStringLiteral("TS");
    // A kind with no abbreviation gives an empty text, so the boleto field stays blank instead of
    // showing a wrong kind.
    default: return QString();
    }
}

void FormatarBoleto(const TcbTitulo &t, QString &AAgenciaCodigoCedente, QString &ANossoNumero,
                    QString &ACarteira, QString &AEspecieDocumento, QString &AUsoBanco)
{
    const QString cedente = t.Cedente->Cedente7posicoes ? F(t.Cedente->CodigoCedente, 7) : F(t.Cedente->CodigoCedente, 6);
    // The beneficiary digit is printed in both forms, even when the bar code omits it.
    AAgenciaCodigoCedente = F(conta(t).CodigoAgencia, 4) + "/" + cedente + "-" + t.Cedente->DigitoCodigoCedente;
    ANossoNumero = F(t.NossoNumero, 17) + "-" + t.CalcularDigitoNossoNumero();
    ACarteira = FLB(t.Carteira, 2);
    AEspecieDocumento = especie(t.EspecieDocumento);
    AUsoBanco = UsoBancoAparado(t);
}

} // namespace banco_104

TcbBancoPlugin TcbBanco104()
{
    using namespace banco_104;
    return PluginDe<kCodigo, GetNomeBanco>(CalcularDigitoNossoNumero, GetCampoLivreCodigoBarra, FormatarBoleto,
                                           files::GerarRemessa104, files::LerRetorno104);
}

} // namespace quira::collection
