#pragma once
// "Cobrança - Títulos a Receber": the company's open receivables that a bank collects,
// of one collecting account or of all, each with its bank's number, payer, due date,
// amount, the remittance that registered it and its Pix charge. For the titles marked:
// the boletos' preview, print and PDF, and the remittance to their bank, written in the
// account's folder; for the title the cursor is on, its Pix charge.

#include <QDialog>
#include <functional>
#include <memory>
#include <vector>

class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;

namespace quira::collection {
class TcbTitulo;
}

namespace host {

class HostSession;

class CollectionScreen : public QDialog {
public:
    using Titles = std::vector<std::unique_ptr<quira::collection::TcbTitulo>>;

    explicit CollectionScreen(HostSession &session, QWidget *parent = nullptr);

    // The keys of the titles marked, in the list's order.
    std::vector<qint64> markedTitles() const;

private:
    void fillAccounts();
    void refresh();
    void showTotals();
    // The marked titles, or nothing after telling the clerk to mark some.
    std::vector<qint64> chosen();
    // Runs `work` on the engine's titles of the receivables marked; what stops it is told.
    void withMarkedBoletos(const std::function<void(const Titles &)> &work);
    void preview();
    void print();
    void savePdf();
    void sendRemittance();
    void openPix();
    void showResult(const QString &text);

    HostSession &m_session;
    QComboBox *m_accounts;
    QTableWidget *m_titles;
    QLabel *m_totals;
    QString m_listed;  // the count and total of the titles listed
    QLabel *m_result;
};

} // namespace host
