#include "src/modality/boleto_coerente.h"

#include "src/modality/leiaute_codbar.h"

namespace quira::modality {

namespace {

// The codes of the slip payments: boletos of the paying bank and of other banks
// (Citibank's "081", Safra's "CAB" and "COB" on their pages).
const QStringList kModalidadesBoleto{QStringLiteral("30"), QStringLiteral("31"), QStringLiteral("081"),
                                     QStringLiteral("CAB"), QStringLiteral("COB")};

const QString kPendente = QStringLiteral(
    "Atenção! O código de barras do boleto ainda não foi aplicado.\rTecle Enter no código para que o leiaute do "
    "banco o corte nos campos do pagamento.");
const QString kSemCodigo = QStringLiteral(
    "Atenção! O boleto não tem código de barras.\rInforme o código de barras ou a linha digitável e tecle Enter para "
    "aplicá-lo.");
const QString kOutroBanco =
    QStringLiteral("Atenção! O banco informado (%1) não é o banco do código de barras do boleto (%2). Verifique!");

// A bank code as the user reads it: digits without the leading zeros, "nenhum" for none.
QString bancoLegivel(const QVariant &v)
{
    const QString texto = v.toString().trimmed();
    bool numero = false;
    const double n = texto.toDouble(&numero);
    if (texto.isEmpty())
        return QStringLiteral("nenhum");
    return numero ? QString::number(qlonglong(n)) : texto;
}

} // namespace

bool ModalidadeDeBoleto(const QStringList &modalidadesDaPagina, const QString &modalidade)
{
    return kModalidadesBoleto.contains(modalidade) && modalidadesDaPagina.contains(modalidade);
}

RecusaBoleto RecusaBoletoDaLinha(const BoletoDaLinha &b)
{
    if (!b.pendente.isEmpty())
        return {RecusaBoleto::Codigo, kPendente};
    if (b.codigo.startsWith(u'8'))
        return {RecusaBoleto::Codigo, RecusaArrecadacaoNoBoleto()};
    if (b.codigo.isEmpty() && !b.partesCortadas)
        return {RecusaBoleto::Codigo, kSemCodigo};
    // A slip's code, its bar code or typed line, starts with its bank.
    const QVariant doCodigo = b.codigo.isEmpty() ? b.bancoCortado : QVariant(b.codigo.left(3));
    if (doCodigo.toString().trimmed().isEmpty())
        return {};
    if (bancoLegivel(doCodigo) != bancoLegivel(b.bancoInformado))
        return {RecusaBoleto::Banco, kOutroBanco.arg(bancoLegivel(b.bancoInformado), bancoLegivel(doCodigo))};
    return {};
}

} // namespace quira::modality
