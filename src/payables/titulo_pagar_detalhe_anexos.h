#pragma once
// Files attached to a payable title: the dialog that adds or changes one
// (TF_Titulo_Pagar_Detalhe_Anexos), the size limit and names of files, and the opening
// of a stored file: read through a second connection, saved as an owner-only copy in
// the user's temporary folder and handed to the opener (the desktop's file association
// unless replaced).

#include "src/framework/detail_grid5.h"

#include <QByteArray>
#include <QString>
#include <functional>

namespace vcl {
class TDBEdit;
class TDBMemo;
class TSpeedButton;
} // namespace vcl

namespace quira::payables {

class TF_Titulo_Pagar_Detalhe;

// Size in bytes of the file, -1 when it cannot be found.
qint64 TamanhoArquivo(const QString &path);
// True when the file is found and holds at most `megabytes` MB.
bool ArquivoDentroLimite(const QString &path, int megabytes);
// Space, quote, % * , . / : < > ? \ | each replaced by "_".
QString NomeArquivoValido(const QString &name);
// The name a stored file is copied under: its cleaned base and its extension, which
// keeps no folder separator.
QString NomeCopiaLocal(const QString &nomeArquivo);
// The folder of the copies: "quira-anexos" in the user's temporary folder, created
// owner-only; raises when it is a link, another user's or cannot be made.
QString PastaAnexos();
// Writes the copy, owner read-write, never through a link; returns its path.
QString GravaCopiaLocal(const QString &nomeArquivo, const QByteArray &bytes);

// Who opens a saved copy; tests replace it. Null restores the desktop's association.
using AbridorArquivo = std::function<void(const QString &path)>;
void setAbridorArquivo(AbridorArquivo abridor);
void AbreArquivo(const QString &path);

// The stored bytes of one attachment, read on the second connection "Data_Anexos" sized
// by the attachment's own length; a short read is an error.
QByteArray LeAnexo(const QString &tabela, const QString &chave, const QVariant &id, QString &nomeArquivo);

class TF_Titulo_Pagar_Detalhe_Anexos : public framework::TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TF_Titulo_Pagar_Detalhe_Anexos(TF_Titulo_Pagar_Detalhe *detalhe);
    ~TF_Titulo_Pagar_Detalhe_Anexos() override;

    vcl::TDBEdit *DBEdit1;  // "Arquivo"
    vcl::TSpeedButton *B_Anexo;
    vcl::TDBMemo *DBMemo1;  // "Descrição"
    // The full path of the file chosen in this showing; empty when none.
    QString arquivoAnexado;
    // The chosen file's bytes, read once when the row is posted.
    QByteArray bytesAnexados;
    // What the file-open dialog answers; tests replace it. Empty: nothing chosen.
    std::function<QString()> escolheArquivo;

    void FormShow(QObject *sender) override;
    void B_NovoClick(QObject *sender) override;
    void B_AnexoClick(QObject *sender);

private:
    TF_Titulo_Pagar_Detalhe *m_detalhe;
};

} // namespace quira::payables
