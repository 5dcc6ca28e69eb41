#pragma once
// The exception dialog: shows the database's user-facing text of an error and keeps
// the raw text for support, who can copy both. An error of the online accounting
// ("CTB_ONLINE") shows the inconsistencies its failed posting left instead.

#include "platform/vcl/controls.h"
#include "platform/vcl/form.h"
#include "src/framework/single_form.h"
#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/vcl/db_grid.h"

#include <QAction>
#include <QLabel>
#include <exception>
#include <memory>

namespace quira::framework {

class RelatorioInconsistencia;

class TF_Erro : public vcl::TForm {
    Q_OBJECT
public:
    explicit TF_Erro(QWidget *parent = nullptr);

    vcl::TMemo *Memo1;
    vcl::TSpeedButton *SpeedButton1;
    QAction *Copiarinformaestcnicas1;
    QAction *Fechar1;
    QAction *Esc1;
    QLabel *Icone;
    QString sMensagemTecnica;

    // The application's exception handler.
    void Translate(QObject *Sender, const std::exception &E);
    void SpeedButton1Click(QObject *sender);
    void Copiarinformaestcnicas1Click(QObject *sender);
    // The five lines put on the clipboard.
    QString informacoesTecnicas() const;

private:
    void mostra(const QString &mensagem, const QString &texto);
    void ajustaAoTexto();
    bool mostraInconsistencias();
};

class TF_ProcessarContabilizacaoInconsistencia : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_ProcessarContabilizacaoInconsistencia(QWidget *parent = nullptr);
    ~TF_ProcessarContabilizacaoInconsistencia() override;
    vcl::TSpeedButton *B_Imprime;
    db::TQuery Q_Inconsistencia;
    db::TDataSource DS_Inconsistencia;
    vcl::TDBGrid *cxGrid1;
    QString sEmpresaContabil;
    QString sPeriodoContabil;
    std::unique_ptr<RelatorioInconsistencia> Relatorio;

    // Prints the report straight on the printer.
    void B_ImprimeClick(QObject *sender);
    // The company and period into the report's header.
    void RelatorioBeforePrint(QObject *sender);
};

extern TF_Erro *F_Erro;

} // namespace quira::framework
