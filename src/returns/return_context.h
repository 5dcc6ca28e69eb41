#pragma once
// The two sides a reader talks to: the host's return screen (its grid, caption,
// confirmation kind and process button) and the database's payment items. Readers see
// them through these interfaces so the same code runs on the host's objects and in tests.

#include "src/returns/return_row.h"

#include <QDate>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace quira::returns {

using RowMark = std::uint64_t;

class ReturnScreen {
public:
    virtual ~ReturnScreen() = default;
    virtual QString filePath() const = 0;
    virtual void setCaption(const QString &caption) = 0;
    virtual int tipoConfirmacao() const = 0;
    virtual void setTipoConfirmacao(int kind) = 0;
    virtual void setProcessaEnabled(bool enabled) = 0;
    virtual void repaint() = 0;
    // Empties the grid (close, open, drop the blank row the host's definition gives).
    virtual void clearGrid() = 0;
    // Answers what finds the row again for withdrawVerdict.
    virtual RowMark addRow(const ReturnRow &row) = 0;
    // The row of an item another answer of the file decides: it stays in the grid with
    // the codes of its answer, reads "RESPONDIDO DE NOVO" and has no payment date.
    virtual void withdrawVerdict(RowMark row) = 0;
    // What the clerk is to know of the row's item before processing (its AVISO).
    virtual void annotate(RowMark row, const QString &note) = 0;
    virtual void firstRow() = 0;
    // The host's Q_LocalizaPagamento: the electronic-payment item of a modality row.
    // Nothing when it answers no row; a database error propagates.
    virtual std::optional<QString> localizaPagamento(qint64 idTituloPagarModalidade) = 0;
    // A warning with one OK button.
    virtual void warn(const QString &text) = 0;
    // A note with one OK button: what the clerk should know of a file read whole.
    virtual void inform(const QString &text) = 0;
};

// The account a credit goes into, as a file or the database states it.
struct CreditedAccount {
    QString bank, agency, account;
    // Bank (where both state one), agency and account compared as the numbers their
    // digits spell: files fill them with zeros, the register does not.
    bool sameAs(const CreditedAccount &other) const
    {
        const auto number = [](const QString &text) {
            QString digits;
            for (const QChar c : text)
                if (c.isDigit())
                    digits += c;
            return digits.isEmpty() ? std::optional<qulonglong>() : std::optional<qulonglong>(digits.toULongLong());
        };
        const auto bankHere = number(bank), bankThere = number(other.bank);
        if (bankHere && bankThere && *bankHere != *bankThere)
            return false;
        const auto agencyHere = number(agency), accountHere = number(account);
        return agencyHere && agencyHere == number(other.agency) && accountHere && accountHere == number(other.account);
    }
};

struct FoundItem {
    qint64 numeroTitulo = 0;        // SEQUENCIAL_TITULO_PAGAR, or the transfer's own key
    qint64 idTituloPagarModalidade = 0;
    CreditedAccount destination;    // a transfer's: the company's own account it credits
    // An item an earlier return confirmed paid (RETORNO "O"), with the bank's reference of
    // the sending whose answer confirmed it and the day its batch was paid.
    bool confirmed = false;
    QString referenciaBanco;
    QDate paidOn;
};

class ItemLookup {
public:
    virtual ~ItemLookup() = default;
    // The bank whose return is read, told before the first item is asked for: only
    // items of batches written to a file for that bank are found. 0: a file that names
    // no bank, whose items are looked for among the batches written for any.
    virtual void forBank(int codigoBanco) { (void)codigoBanco; }
    // Whether the items an earlier return confirmed are found too (marked so): a reader
    // that tells a later answer to them from a first one asks for them.
    virtual void findConfirmed(bool find) { m_findConfirmed = find; }
    // Items not yet confirmed (RETORNO null or other than "O"), and the confirmed ones
    // when asked for. A database failure propagates: it is not the same as "not found".
    virtual std::optional<FoundItem> electronicItem(double sequencial) = 0;
    // The electronic-payment items the details ahead will ask for, told before the first
    // is asked: a lookup may read them at once. What each later answers stays the same.
    virtual void expectElectronicItems(const std::vector<double> &sequenciais) { (void)sequenciais; }
    // Transfer items not yet confirmed, with the account each credits.
    virtual std::optional<FoundItem> transferItem(double sequencial) = 0;
    // The transfer items the details ahead may name, told before the first is asked.
    virtual void expectTransferItems(const std::vector<double> &sequenciais) { (void)sequenciais; }
    // A modality row by its tracking code; answers its key.
    virtual std::optional<qint64> modalityByTrackingCode(const QString &codigoRastreamento) = 0;

protected:
    // An item as the reader asked for it: nothing for a confirmed one it did not ask for.
    std::optional<FoundItem> asAsked(std::optional<FoundItem> item) const
    {
        return item && item->confirmed && !m_findConfirmed ? std::nullopt : item;
    }

private:
    bool m_findConfirmed = false;
};

} // namespace quira::returns
