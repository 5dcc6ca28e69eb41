/*
 * Moves attachments between the database and local files, and runs the dialog that edits a title's
 * attachment rows. LeAnexo fetches the stored bytes, GravaCopiaLocal writes bytes to a private
 * temporary folder and AbreArquivo opens a path. In the dialog, B_AnexoClick remembers the chosen
 * path and puts its file name in the row, and OnCommit stores the bytes during the save.
 * arquivoAnexado links those two steps: while it is empty, the commit writes no bytes.
 */
#include "src/payables/titulo_pagar_detalhe_anexos.h"

#include "src/payables/titulo_pagar_detalhe.h"
#include "src/payables/titulo_pagar_detalhe_layout.h"

#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/rtl/abort.h"
#include "platform/vcl/control_events.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/file_dialog_texts.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QUrl>
#include <QVBoxLayout>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quira::payables {

using namespace layout;

namespace {

constexpr qint64 kMegabyte = 1048576;
constexpr int kLimiteMegabytes = 25;

// Holds the replaceable opener as a function-local static, so it exists on first use whatever the
// order in which other globals are initialised.
AbridorArquivo &abridor()
{
    static AbridorArquivo a;
    return a;
}

// Failures in the file helpers are raised as database errors, so callers handle one exception type
// for both reading and writing. It never returns, which is why callers need no code after it.
[[noreturn]] void falha(const QString &texto) { throw db::EDatabaseError(texto); }

} // namespace

// Returns -1 for a missing path or a folder, which keeps those cases apart from an empty file of
// size 0.
qint64 TamanhoArquivo(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() && info.isFile() ? info.size() : -1;
}

// The limit is inclusive: with 25 megabytes, a file of 26214400 bytes passes and one of 26214401
// does not. An empty file passes, a missing one fails.
bool ArquivoDentroLimite(const QString &path, int megabytes)
{
    const qint64 tamanho = TamanhoArquivo(path);
    return tamanho >= 0 && tamanho <= megabytes * kMegabyte;
}

// Replaces each listed character with an underscore, keeping the length. The dot is on the list,
// so "nota 1.pdf" becomes "nota_1_pdf"; a caller that needs the extension must split it off first,
// as NomeCopiaLocal does.
QString NomeArquivoValido(const QString &name)
{
    static const QString proibidos = QStringLiteral(" \"%*,./:<>?\\|");
    QString out = name;
    for (QChar &c : out)
        if (proibidos.contains(c))
            c = QLatin1Char('_');
    return out;
}

// Cleans the base name but keeps the extension, so the system can still choose a program by it:
// "nota 1.2.pdf" becomes "nota_1_2.pdf". Slashes are removed from the extension too, so the result
// stays a single path component.
QString NomeCopiaLocal(const QString &nomeArquivo)
{
    const qsizetype ponto = nomeArquivo.lastIndexOf(QLatin1Char('.'));
    QString ext = ponto >= 0 ? nomeArquivo.mid(ponto) : QString();
    QString base = nomeArquivo;
    if (!ext.isEmpty())
        base.remove(ext);
    ext.remove(QLatin1Char('/')).remove(QLatin1Char('\\'));
    return NomeArquivoValido(base) + ext;
}

// Returns the attachment folder, creating it when needed, and throws unless it is a real directory
// owned by the current user with mode 0700.
QString PastaAnexos()
{
    const QString pasta = QDir::tempPath() + QStringLiteral("/quira-anexos");
    const QByteArray caminho = QFile::encodeName(pasta);
    // An existing folder is not an error here; the checks that follow decide whether it can be
    // used.
    if (::mkdir(caminho.constData(), 0700) != 0 && errno != EEXIST)
        falha(QStringLiteral("Não foi possível criar a pasta %1.").arg(pasta));
    struct stat st {};
    // lstat does not follow links, so a symbolic link with this name fails the directory test even
    // if it points to a folder.
    if (::lstat(caminho.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid())
        falha(QStringLiteral("A pasta %1 não é uma pasta do usuário.").arg(pasta));
    if ((st.st_mode & 0777) != 0700 && ::chmod(caminho.constData(), 0700) != 0)
        falha(QStringLiteral("Não foi possível restringir a pasta %1 ao usuário.").arg(pasta));
    return pasta;
}

// Writes the bytes under the cleaned name and returns the full path. Two attachments whose names
// clean to the same text share one path, and the later one replaces the earlier.
QString GravaCopiaLocal(const QString &nomeArquivo, const QByteArray &bytes)
{
    const QString path = PastaAnexos() + QLatin1Char('/') + NomeCopiaLocal(nomeArquivo);
    // O_NOFOLLOW makes the open fail if the path is a symbolic link. The 0600 mode applies only
    // when the file is created, hence the fchmod after it for a copy that already existed.
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC,
                          0600);
    if (fd < 0)
        falha(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(path));
    ::fchmod(fd, 0600);
    qint64 escrito = 0;
    // write may accept fewer bytes than asked, so the loop continues from where it stopped; an
    // error or zero ends it, and the size check below turns a short file into an exception.
    while (escrito < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + escrito, size_t(bytes.size() - escrito));
        if (n <= 0)
            break;
        escrito += n;
    }
    ::close(fd);
    if (escrito != bytes.size())
        falha(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(path));
    return path;
}

void setAbridorArquivo(AbridorArquivo a) { abridor() = std::move(a); }

void AbreArquivo(const QString &path)
{
    if (abridor())
        abridor()(path);
    else
        QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

// Reads one attachment in two steps: its size over the shared connection, then name and bytes over
// a second connection whose BLOB limit is sized for it. nomeArquivo is filled before the
// completeness check, so it may be set even when the call throws.
QByteArray LeAnexo(const QString &tabela, const QString &chave, const QVariant &id, QString &nomeArquivo)
{
    db::TDatabase *compartilhada = db::TDatabase::FindDatabase(QStringLiteral("Data_Base"));
    const auto sql = [&](const char *colunas) {
        return QStringLiteral("SELECT %1 FROM %2 WHERE %3 = :id").arg(QLatin1String(colunas), tabela, chave);
    };
    db::TQuery tamanho(QStringLiteral("Data_Base"));
    // A null ARQUIVO counts as 0 bytes. A missing row also gives 0 here and is reported only by
    // the second query.
    tamanho.SQL.SetText(sql("NVL(DBMS_LOB.GETLENGTH(ARQUIVO), 0)"));
    tamanho.ParamByName(QStringLiteral("id"))->SetValue(id);
    tamanho.Open();
    const qint64 esperado = tamanho.IsEmpty() ? 0 : qint64(tamanho.Fields[0]->AsFloat());

    // The second connection follows the shared one's database each time, its BLOB limit
    // the stored size plus 5 MB.
    db::TDatabase anexos(QStringLiteral("Data_Anexos"));
    anexos.DriverName = QStringLiteral("ORACLE");
    anexos.LoginPrompt = false;
    // The value is in kilobytes: a stored 10485760 bytes gives 10240 + 5120 = 15360.
    const QString kb = QString::number(esperado / 1024 + 5 * 1024);
    anexos.Params.SetValues(QStringLiteral("BLOB SIZE"), kb);
    anexos.Params.SetValues(QStringLiteral("BLOBS TO CACHE"), kb);
    anexos.AfterConnect = compartilhada->AfterConnect;
    anexos.OpenAlongside(*compartilhada);
    db::TQuery leitura(QStringLiteral("Data_Anexos"));
    leitura.SQL.SetText(sql("NOME_ARQUIVO, ARQUIVO"));
    leitura.ParamByName(QStringLiteral("id"))->SetValue(id);
    leitura.Open();
    if (leitura.IsEmpty())
        falha(QStringLiteral("O anexo não foi encontrado."));
    nomeArquivo = leitura.Fields[0]->AsString();
    QByteArray bytes = leitura.Fields[1]->AsBytes();
    leitura.Close();
    anexos.Close();
    // Comparing with the stored length catches a truncated read before partial bytes reach the
    // caller.
    if (bytes.size() != esperado)
        falha(QStringLiteral("O anexo %1 foi lido incompleto (%2 de %3 bytes).")
                  .arg(nomeArquivo)
                  .arg(bytes.size())
                  .arg(esperado));
    return bytes;
}

TF_Titulo_Pagar_Detalhe_Anexos::TF_Titulo_Pagar_Detalhe_Anexos(TF_Titulo_Pagar_Detalhe *detalhe)
    : TF_DetailGrid5(detalhe), m_detalhe(detalhe)
{
    setObjectName(QStringLiteral("F_Titulo_Pagar_Detalhe_Anexos"));
    setWindowTitle(QStringLiteral("Título Pagar Detalhe Anexos"));
    resize(560, 300);
    db::TDataSource *fonte = &detalhe->DS_TituloPagarAnexos;
    auto *layout = new QVBoxLayout(Client);
    auto *grid = new QGridLayout;
    DBEdit1 = edit("DBEdit1", fonte, "NOME_ARQUIVO");
    DBEdit1->setLinkReadOnly(true);
    QPalette menu = DBEdit1->palette();
    menu.setColor(QPalette::Base, QApplication::palette("QMenu").color(QPalette::Window));
    DBEdit1->setPalette(menu);
    B_Anexo = busca("B_Anexo");
    linha(grid, "Arquivo", {DBEdit1, B_Anexo});
    layout->addLayout(grid);
    layout->addWidget(rotulo("Descrição"));
    DBMemo1 = bound(new vcl::TDBMemo(QStringLiteral("DBMemo1")), fonte, "DESCRICAO");
    layout->addWidget(DBMemo1, 1);
    FirstTabField = DBEdit1;
    // The picker is held in a member, so it can be replaced without touching B_AnexoClick; an
    // empty string means the user cancelled.
    escolheArquivo = [this] {
        QFileDialog dialog(this);
        vcl::localizeFileDialog(dialog);
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setNameFilter(QStringLiteral("*.*"));
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return QString();
        return dialog.selectedFiles().constFirst();
    };
    vcl::events(B_Anexo).OnClick = [this](QObject *s) { B_AnexoClick(s); };
    vcl::events(DBEdit1).OnKeyDown = [this](QObject *, int &key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3)
            B_Anexo->click();
    };
    // The bytes go with the row, inside the save's transaction, once its row is written.
    OnCommit = [this](bool exclusao) {
        // Deletions and saves without a newly chosen file leave the ARQUIVO column alone, so
        // editing just the description keeps the stored bytes.
        if (exclusao || arquivoAnexado.isEmpty())
            return;
        db::TQuery q(QStringLiteral("Data_Base"));
        q.SQL.SetText(QStringLiteral("UPDATE QUIRA_FIN.TITULO_PAGAR_ANEXOS SET ARQUIVO = :ARQUIVO"
                                     " WHERE ID_TITULO_PAGAR_ANEXOS = :ID_TITULO_PAGAR_ANEXOS"));
        q.ParamByName(QStringLiteral("ARQUIVO"))->SetAsBlob(bytesAnexados);
        q.ParamByName(QStringLiteral("ID_TITULO_PAGAR_ANEXOS"))
            ->SetValue(m_detalhe->Q_TituloPagarAnexos.FieldByName(QStringLiteral("ID_TITULO_PAGAR_ANEXOS"))->Value());
        q.ExecSQL();
        // Cleared only after ExecSQL returns, so if it throws, the chosen file is still pending
        // for another save.
        arquivoAnexado.clear();
        bytesAnexados.clear();
    };
}

TF_Titulo_Pagar_Detalhe_Anexos::~TF_Titulo_Pagar_Detalhe_Anexos()
{
    // The data source belongs to the detail form, so the controls let go of it, and MainTable is
    // cleared, before the base destructor runs.
    DBEdit1->setDataSource(nullptr);
    DBMemo1->setDataSource(nullptr);
    MainTable = nullptr;
}

void TF_Titulo_Pagar_Detalhe_Anexos::FormShow(QObject *sender)
{
    TF_DetailGrid5::FormShow(sender);
    // Drops a file chosen in an earlier showing but not saved, which OnCommit would otherwise
    // write to whichever row is saved next.
    arquivoAnexado.clear();
    bytesAnexados.clear();
    DBEdit1->setFocus();
}

void TF_Titulo_Pagar_Detalhe_Anexos::B_NovoClick(QObject *sender)
{
    DBEdit1->setFocus();
    TF_DetailGrid5::B_NovoClick(sender);
}

void TF_Titulo_Pagar_Detalhe_Anexos::B_AnexoClick(QObject *)
{
    const QString escolhido = escolheArquivo ? escolheArquivo() : QString();
    if (escolhido.isEmpty())
        return;
    db::TDataSet &ds = m_detalhe->Q_TituloPagarAnexos;
    // A field can be assigned only in insert or edit state; a row already being inserted stays in
    // that state.
    if (ds.State() != db::dsInsert && ds.State() != db::dsEdit)
        ds.Edit();
    arquivoAnexado = escolhido;
    // Only the file name goes into the row; the full local path stays in arquivoAnexado.
    ds.FieldByName(QStringLiteral("NOME_ARQUIVO"))->SetAsString(QFileInfo(escolhido).fileName());
    DBMemo1->setFocus();
}

} // namespace quira::payables
