// quira-test-remessa-cobranca DATABASE ACCOUNT: what the "Remessa" button of the Cobrança
// screen does with every open receivable of the collecting account ACCOUNT marked, as a
// program a test can start many times at once, kill at any moment or run on a full disk.
// It prints the file written on standard output and exits 0; what a send cut off left
// and was mended, and why nothing was sent, go to standard error, the latter with 1.

#include "host/collection/collection_sending.h"
#include "host/collection/collection_titles.h"
#include "host/host_session.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    QTextStream err(stderr);
    bool numeric = false;
    const qint64 account = arguments.value(2).toLongLong(&numeric);
    if (arguments.size() != 3 || !numeric) {
        err << "uso: quira-test-remessa-cobranca BANCO_DE_DADOS CONTA\n";
        return 2;
    }
    try {
        host::HostSession session;
        session.openDatabase(arguments.at(1));
        std::vector<qint64> keys;
        for (const host::collection::Receivable &r : host::collection::openReceivables(session.database(), 1, account))
            keys.push_back(r.key);
        const auto sent = host::collection::sendRemittance(session.database(), keys, [&err](const QString &told) {
            err << told << "\n";
            err.flush();
        });
        QTextStream(stdout) << sent.path << "\n";
        return 0;
    } catch (const host::collection::CollectionError &e) {
        err << e.message() << "\n";
    } catch (const std::exception &e) {
        err << QString::fromUtf8(e.what()) << "\n";
    }
    return 1;
}
