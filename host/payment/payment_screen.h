#pragma once
// "Enviar Pagamento Eletrônico para o Banco": the approved batches ("Aprovados") or the
// sent ones ("Enviados") of the current company that the entry's bank takes; beside the
// one chosen, the bank and account it goes to and its items as the writers will read
// them, with their count and total (and why it cannot be sent while its account has no
// remittance parameters); a button that sends it through the library's remittance entry,
// and what the run left: the file written, with a button that opens its folder, the error
// log of a run that stopped on it, or why it did not go. The screen never chooses a batch
// by itself: after a run, sent, refused or lost to another station, the batch stays
// chosen, with its state and the reason, and "Enviar" stays off until the clerk chooses a
// batch. A batch sent goes again only from "Enviados", after the module's question naming
// the file it went in.

#include <QDialog>
#include <functional>
#include <map>

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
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
    // What the last run of the batch chosen left, until the clerk chooses another.
    struct Outcome {
        enum Kind { None, Sent, Refused, Stopped };
        qint64 batch = 0;
        Kind kind = None;
        QString reason;  // Refused: why it did not go
    };

    // Lists the batches of the list chosen again, `keep` chosen: still listed, or kept
    // with its state when the last run was on it.
    void refresh(qint64 keep);
    void listChosen();
    qint64 chosenBatch() const;
    void showItems();
    void send();
    void showOutcome(qint64 batch, const QString &situacao);
    void showSent(const QString &path);
    void showStopped(qint64 batch);
    void showReason(const QString &reason);

    HostSession &m_session;
    const RemittanceEntry &m_entry;
    QString m_situacao = QStringLiteral("A");  // the list shown: "A" approved, "E" sent
    QRadioButton *m_approved;
    QRadioButton *m_sentList;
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
    std::map<qint64, QString> m_sent;      // the batches sent from this showing, and their files
    std::map<qint64, QString> m_captions;  // the batches listed so far, by key
    Outcome m_outcome;
};

} // namespace host
