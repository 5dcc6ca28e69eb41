// The gallery's pages of the payment-modality screen: one picture of each bank page, on a
// new row of the demo title paid by boleto, the paying bank entered as a person enters it.

#include "host/host_session.h"
#include "host/module_dialogs.h"
#include "host/verbs/gallery/gallery.h"
#include "host/verbs/modality/titulo_modalidade.h"

#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/oracle/oracle.h"
#include "platform/oracle/schema_loader.h"
#include "platform/vcl/db_controls.h"
#include "src/framework/rights.h"
#include "src/modality/membros_modalidade.h"
#include "src/modality/titulo_pagar_detalhe_modalidade.h"

#include <QApplication>
#include <QTextStream>

namespace host::gallery {

namespace {

using quira::modality::PaginaBanco;
using quira::modality::TF_Titulo_Pagar_Detalhe_Modalidade;

constexpr int kTituloBoleto = 60;

// "TabBradescoCNAB240" gives "bradesco_cnab240", "TbSSicoob" "sicoob".
QString nomeDaPagina(const PaginaBanco &p)
{
    QString nome = QString::fromLatin1(p.aba);
    for (const char *prefixo : {"TbS", "Tab", "tab"})
        if (nome.startsWith(QLatin1String(prefixo))) {
            nome.remove(0, int(qstrlen(prefixo)));
            break;
        }
    nome = nome.toLower();
    nome.replace(QLatin1String("cnab240"), QLatin1String("_cnab240"));
    return QStringLiteral("modalidade_") + nome;
}

void leiauteBradesco(const PaginaBanco &p)
{
    db::TQuery q(QStringLiteral("Data_Base"));
    q.SQL.SetText(QStringLiteral("UPDATE QUIRA_FIN.BANCO SET LEIAUTE_PAGFOR = :leiaute WHERE CODIGO_BANCO = 237"));
    q.ParamByName(QStringLiteral("leiaute"))->SetAsString(p.leiaute == 1 ? QStringLiteral("CNAB 240")
                                                                         : QStringLiteral("CNAB 500"));
    q.ExecSQL();
}

// Drawn while the screen shows modally: hiding it, as the gallery's other pages do, would
// end its showing.
bool foto(QWidget &tela, const QDir &dir, const QString &nome)
{
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    const QString caminho = dir.filePath(nome + QStringLiteral(".png"));
    const bool ok = tela.grab().save(caminho);
    QTextStream(stdout) << (ok ? "gravado: " : "falhou: ") << caminho << "\n";
    return ok;
}

bool paginas(TF_Titulo_Pagar_Detalhe_Modalidade &tela, const QDir &dir)
{
    bool ok = true;
    for (const PaginaBanco &p : quira::modality::PaginasBanco()) {
        if (p.banco == 237)
            leiauteBradesco(p);
        tela.DBEdit2->setFocus();
        tela.MainTable->FieldByName(QStringLiteral("CODIGO_BANCO_MODALIDADE"))->SetValue(p.banco);
        tela.DBEdit2Exit(tela.DBEdit2);
        ok &= foto(tela, dir, nomeDaPagina(p));
    }
    return ok;
}

} // namespace

bool modalityScreens(const QDir &dir)
{
    ora::Install();
    db::TDatabase database(QStringLiteral("Data_Base"));
    ora::OpenInMemory(database, ora::ReadSchemaScripts(HostSession::schemaFolder(), true));
    quira::framework::setDireitosSource([] { return quira::framework::Direitos{}; });
    bool ok = false;
    {
        host::ModuleDialogs dialogos;
        host::modality::TituloModalidade dados;
        if (dados.abre(kTituloBoleto)) {
            TF_Titulo_Pagar_Detalhe_Modalidade tela(&dados.Q_TituloPagar);
            quira::modality::F_Titulo_Pagar_Detalhe_Modalidade = &tela;
            vcl::TForm::whenNextShown([&](vcl::TForm *) {
                tela.MainTable->FieldByName(QStringLiteral("MODALIDADE_PAGAMENTO"))->SetAsString(QStringLiteral("31"));
                ok = paginas(tela, dir);
                tela.MainTable->Cancel();
                tela.MainTable->CancelUpdates();
                tela.Close();
            });
            tela.NovoRegistro(&dados.Q_Titulo_Modalidade);
            vcl::TForm::whenNextShown(nullptr);
            quira::modality::F_Titulo_Pagar_Detalhe_Modalidade = nullptr;
        }
    }
    quira::framework::setDireitosSource(nullptr);
    return ok;
}

} // namespace host::gallery
