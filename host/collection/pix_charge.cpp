/*
 * Creates and consults the Pix charge of one receivable and keeps the outcome in its
 * TITULO_RECEBER row. Both operations start in chargedTitle, which fills a title from the
 * database, refuses it when it cannot be charged and adds the provider's settings; the engine is
 * then called through atProvider, which turns its errors into CollectionError. Creation stores the
 * whole charge, a consultation only the status. The row is written after the provider has
 * answered, so a failed request leaves it as it was.
 */
#include "host/collection/pix_charge.h"

#include "host/collection/collection_titles.h"
#include "host/collection/pix_provider.h"
#include "host/statement.h"

#include "platform/db/field.h"
#include "platform/pixkit/pix_exception.h"
#include "platform/pixkit/schemas.h"
#include "src/collection/exception.h"
#include "src/collection/pix/titulo_pix.h"
#include "src/collection/titulo.h"

namespace host::collection {

using namespace quira::collection;

namespace {

const QString kItauBank = QStringLiteral("341");
const QString kSqlStored = QStringLiteral(
    "select PIX_TXID, PIX_ID_LOCATION, PIX_LOCATION, PIX_QRCODE, PIX_SITUACAO from QUIRA_FIN.TITULO_RECEBER"
    " where SEQUENCIAL_TITULO_RECEBER = :titulo");
// The five columns are replaced together, so that the TXID, location and code in a row belong to
// the same charge.
const QString kSqlKeep = QStringLiteral(
    "update QUIRA_FIN.TITULO_RECEBER set PIX_TXID = :txid, PIX_ID_LOCATION = :id_location,"
    " PIX_LOCATION = :location, PIX_QRCODE = :qrcode, PIX_SITUACAO = :situacao"
    " where SEQUENCIAL_TITULO_RECEBER = :titulo");
// Touches the status alone: a consultation must not disturb the code the boleto prints.
const QString kSqlKeepStatus = QStringLiteral(
    "update QUIRA_FIN.TITULO_RECEBER set PIX_SITUACAO = :situacao where SEQUENCIAL_TITULO_RECEBER = :titulo");

} // namespace

// The bank is compared as text, so it must come as the three-digit code. The screen calls this
// too, to give the reason before any request is made.
QString whyNoPixCharge(const QString &number, const QString &bank)
{
    if (bank == kItauBank)
        return {};
    return QStringLiteral("O título %1 é cobrado pelo banco %2: só os títulos cobrados pelo Itaú (341) têm cobrança Pix.")
        .arg(number, bank);
}

namespace {

// The title as a charge at the provider reads it. The provider is Itaú's, whose charge
// only an Itaú boleto prints: a title another bank collects has no charge there.
void chargedTitle(db::TDatabase &database, qint64 key, TcbTitulo &t)
{
    // Must come first: the bank test below and applyTo read the bank, names, dates and amounts it
    // fills.
    fillTitle(database, key, t);
    if (const QString why = whyNoPixCharge(t.NumeroDocumento, t.Cedente->ContaBancaria->Banco.Codigo());
        !why.isEmpty())
        throw CollectionError(why);
    const PixProvider provider = PixProvider::fromSettings();
    if (const QString why = provider.whyNotSet(); !why.isEmpty())
        throw CollectionError(why);
    provider.applyTo(t);
    // Sets addresses shared by the whole program, so this has to happen before the engine is
    // called. Since the settings are read again for each request, an edited INI file counts
    // without a restart.
    provider.useAddresses();
}

// What the engine and the provider raise, as the clerk reads it.
template <class Work>
auto atProvider(Work work)
{
    // The plain auto return type drops references, so a result handed back by reference leaves
    // here as a copy. Exceptions of other types pass through unchanged.
    try {
        return work();
    } catch (const Exception &e) {
        throw CollectionError(e.message());
    } catch (const pixkit::EKitPixException &e) {
        throw CollectionError(e.message());
    }
}

void keep(db::TDatabase &database, qint64 key, const PixState &state)
{
    Statement q(database, kSqlKeep);
    q.ParamByName(QStringLiteral("txid"))->SetAsString(state.txid);
    q.ParamByName(QStringLiteral("id_location"))->SetAsString(state.idLocation);
    q.ParamByName(QStringLiteral("location"))->SetAsString(state.location);
    q.ParamByName(QStringLiteral("qrcode"))->SetAsString(state.qrCode);
    q.ParamByName(QStringLiteral("situacao"))->SetAsString(state.status);
    q.ParamByName(QStringLiteral("titulo"))->SetAsLargeInt(key);
    q.ExecSQL();
}

void keepStatus(db::TDatabase &database, qint64 key, const QString &status)
{
    Statement q(database, kSqlKeepStatus);
    q.ParamByName(QStringLiteral("situacao"))->SetAsString(status);
    q.ParamByName(QStringLiteral("titulo"))->SetAsLargeInt(key);
    q.ExecSQL();
}

} // namespace

PixState storedPix(db::TDatabase &database, qint64 key)
{
    // A key with no row gives blank fields instead of an error, just like a title that has had no
    // charge.
    TitleQuery q(database, kSqlStored, key);
    if (q.IsEmpty())
        return {};
    const auto text = [&q](const char *column) { return q.FieldByName(QLatin1String(column))->AsString(); };
    return {text("PIX_TXID"), text("PIX_ID_LOCATION"), text("PIX_LOCATION"), text("PIX_QRCODE"), text("PIX_SITUACAO")};
}

PixState createPixCharge(db::TDatabase &database, qint64 key)
{
    TcbTitulo t;
    chargedTitle(database, key, t);
    const TQrCodePIX &qr = atProvider([&t]() -> const TQrCodePIX & { return GerarCobrancaImediataPix(t); });
    // Checked before anything is kept, so an answer without a code cannot overwrite a stored one.
    if (qr.QrCode.isEmpty())
        throw CollectionError(QStringLiteral("O provedor Pix não deu o QR Code da cobrança do título %1.")
                                  .arg(t.NumeroDocumento));
    PixState state{qr.IdTX, qr.idLocation, qr.Location, qr.QrCode,
                   pixkit::statusCobrancaToString(pixkit::TKitPIXStatusCobranca::stcATIVA)};
    // The charge the provider still holds active is kept: so is the code it gave for it,
    // which the boletos already printed carry, rather than the engine's own of its location.
    if (const PixState before = storedPix(database, key); before.txid == state.txid && !before.qrCode.isEmpty()) {
        // If the row holds TXID T1 with code Q1 and the engine returns T1 with Q2, Q1 stays, along
        // with its location. A different TXID, or a row without a code, takes the new values.
        state.idLocation = before.idLocation;
        state.location = before.location;
        state.qrCode = before.qrCode;
    }
    keep(database, key, state);
    return state;
}

PixPayment consultPixCharge(db::TDatabase &database, qint64 key)
{
    TcbTitulo t;
    chargedTitle(database, key, t);
    // The location id comes from the row by way of fillTitle, and applyTo does not change it. When
    // it is blank the provider is not asked at all.
    if (t.EmissaoQrCode->idLocation.isEmpty())
        throw CollectionError(QStringLiteral("O título %1 ainda não tem cobrança Pix: gere-a antes de consultá-la.")
                                  .arg(t.NumeroDocumento));
    const std::unique_ptr<TConsultaImediata> consulta = atProvider([&t] { return ConsultarCobrancaImediataTXId(t); });
    // Refers into the object consulta owns, so the values needed are copied into payment before
    // that object goes.
    const TPagamentoPix &paid = consulta->DadosPagamento;
    const PixPayment payment{pixkit::statusCobrancaToString(paid.Status), paid.Valor, paid.endToEndId, paid.DataHora};
    // Kept whether or not the charge was paid. The amount, end-to-end id and time only go back to
    // the caller and are not stored.
    keepStatus(database, key, payment.status);
    return payment;
}

} // namespace host::collection
