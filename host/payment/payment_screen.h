#pragma once
// "Enviar Pagamento Eletrônico para o Banco": the approved batches of the current company
// that the entry's bank takes; beside the one chosen, the bank and account it goes to and
// its items as the writers will read them, with their count and total (and why it cannot
// be sent while its account has no remittance parameters); a button that sends it through
// the library's remittance entry, and what the run left: the file written, with a button
// that opens its folder, or the error log of a run that stopped on it. A batch sent stays
// on the list, chosen and marked as sent, with nothing more to send: the next batch goes
// only once the clerk chooses it.

#include <QDialog>
#include <functional>
#include <map>

class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;

namespace host {

class HostSession;
struct RemittanceEntry;

class PaymentScreen : public QDialog {
public:
    PaymentScreen(HostSession &session, const RemittanceEntry &entry, QWidget *parent = nullptr);

    // What "Abrir pasta" calls with the folder of the file written; the desktop's file
    // manager unless a caller put another in its place. It answers whether it could be
    // started. Answers the one it replaced.
    using FolderOpener = std::function<bool(const QString &folder)>;
    static FolderOpener setFolderOpener(FolderOpener opener);

private:
    // Lists the batches again, `keep` chosen when it is still listed.
    void refresh(qint64 keep);
    qint64 chosenBatch() const;
    void showItems();
    void send();
    void showOutcome(qint64 batch);
    void showSent(const QString &path);
    void showStopped(qint64 batch);

    HostSession &m_session;
    const RemittanceEntry &m_entry;
    QComboBox *m_batches;
    QLabel *m_bank;
    QTableWidget *m_items;
    QLabel *m_totals;
    QLabel *m_noParameters;
    QPushButton *m_send;
    QLabel *m_result;
    QPushButton *m_openFolder;
    QTableWidget *m_log;
    QString m_writtenFolder;
    std::map<qint64, QString> m_sent;  // the batches sent from this showing, and their files
    qint64 m_stopped = 0;               // the batch whose last run stopped on its error log
};

} // namespace host
