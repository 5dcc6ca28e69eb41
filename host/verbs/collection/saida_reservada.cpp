/*
 * Holds an exclusive flock on a hidden sibling of the output for the life of the object. The
 * constructor repeats open, lock and a check that the locked file still has its name, and ends
 * with either a descriptor in m_descritor or a message in m_motivo. The destructor undoes the
 * reservation by means of that same descriptor.
 */
#include "host/verbs/collection/saida_reservada.h"

#include "platform/rtl/file_errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace host::collection {

namespace {

// Whether `descritor` is still the file the name `nome` gives: a run that ended removed
// the hidden file after another opened it, and the lock on the file removed is no one's.
bool aindaNoNome(int descritor, const QByteArray &nome)
{
    struct stat aberto {}, nomeado {};
    return ::fstat(descritor, &aberto) == 0 && ::stat(nome.constData(), &nomeado) == 0 && aberto.st_dev == nomeado.st_dev
           && aberto.st_ino == nomeado.st_ino;
}

} // namespace

SaidaReservada::SaidaReservada(const QString &saida)
{
    const QFileInfo destino(saida);
    m_trava = destino.absoluteDir().filePath(QStringLiteral(".%1.gravando").arg(destino.fileName()));
    const QByteArray nome = QFile::encodeName(m_trava);
    const QString mostrado = QDir::toNativeSeparators(saida);
    for (;;) {
        const int descritor = ::open(nome.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (descritor < 0) {
            m_motivo = QStringLiteral("Remessa não gravada: o arquivo %1 não pôde ser reservado: %2.")
                           .arg(mostrado, rtl::fileErrorCause(errno, destino.absolutePath()));
            return;
        }
        int erro = 0;
        // LOCK_NB makes a lock held elsewhere fail at once with EWOULDBLOCK. EINTR only means a
        // signal came, so erro is cleared and the call repeated.
        while (::flock(descritor, LOCK_EX | LOCK_NB) != 0 && (erro = errno) == EINTR)
            erro = 0;
        // When the lock was won on a file no longer under that name, erro stays 0, neither refusal
        // below applies, and the loop opens the name again.
        if (erro == 0 && aindaNoNome(descritor, nome)) {
            m_descritor = descritor;
            return;
        }
        ::close(descritor);
        if (erro == EWOULDBLOCK) {
            m_motivo = QStringLiteral("Remessa não gravada: outra execução está gravando o arquivo %1 neste momento.")
                           .arg(mostrado);
            return;
        }
        if (erro != 0) {
            m_motivo = QStringLiteral("Remessa não gravada: o arquivo %1 não pôde ser reservado: %2.")
                           .arg(mostrado, rtl::fileErrorCause(erro, destino.absolutePath()));
            return;
        }
    }
}

SaidaReservada::~SaidaReservada()
{
    // Without the lock the hidden file may be another run's, so it must stay.
    if (m_descritor < 0)
        return;
    ::unlink(QFile::encodeName(m_trava).constData());
    ::close(m_descritor);
}

} // namespace host::collection
