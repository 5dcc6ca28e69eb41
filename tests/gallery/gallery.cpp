// quira-gallery [PASTA]: a picture of every screen a person opens, each in the state it
// is seen in. The host's own screens are reached from the main window's menus as a person
// reaches them, on a fresh demo database of the gallery's own; the module's base screens
// are shown on a small set of rows, each doing what it is there for.

#include "host/entry.h"
#include "host/host_session.h"
#include "host/main_window.h"
#include "host/returns/return_screen.h"
#include "host/verb.h"
#include "host/verb_args.h"
#include "host/verb_input.h"
#include "tests/gallery/gallery.h"
#include "tests/gallery/screen_fit.h"
#include "tests/gallery/picture.h"

#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/rtl/clock.h"
#include "platform/vcl/db_controls.h"
#include "src/framework/detail_grid.h"
#include "src/framework/detail_grid5.h"
#include "src/framework/entry_grid2.h"
#include "src/framework/erro.h"
#include "src/framework/filter.h"
#include "src/framework/pesquisa_global2.h"
#include "src/framework/rights.h"
#include "src/framework/single_form.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSize>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextStream>
#include <functional>

namespace {

using namespace quira::framework;

const char *const kRows[] = {
    "create table FORNECEDOR (CODIGO integer, NOME varchar(40), CIDADE varchar(30), ATIVO varchar(1))",
    "insert into FORNECEDOR values (1, 'Papelaria Central Ltda', 'Curitiba', '1')",
    "insert into FORNECEDOR values (2, 'Transportes Rápido Sul', 'Joinville', '1')",
    "insert into FORNECEDOR values (3, 'Energia Elétrica do Paraná', 'Curitiba', '0')",
    "insert into FORNECEDOR values (4, 'Água e Saneamento S.A.', 'Londrina', '1')",
};

class Gallery {
public:
    explicit Gallery(const QDir &dir) : m_dir(dir) {}

    // The picture of a widget as it stands now.
    void save(QWidget *w, const QString &name)
    {
        m_ok &= host::gallery::checkFits(w, name);
        record(host::gallery::picture(w), name);
    }
    void record(const QImage &image, const QString &name)
    {
        const QString path = m_dir.filePath(name + QStringLiteral(".png"));
        const bool ok = image.save(path);
        m_ok &= ok;
        QTextStream(stdout) << (ok ? "gravado: " : "falhou: ") << path << "\n";
    }
    // A screen that is not modal: shown, drawn, hidden.
    void show(QWidget *w, const QString &name)
    {
        w->resize(std::max(w->width(), 560), std::max(w->height(), 320));
        w->show();
        settle();
        save(w, name);
        w->hide();
    }
    // A modal screen of the module: `open` shows it; it is drawn once it is showing,
    // after `prepare`, and closed by `close`.
    void modal(const QString &name, const std::function<void()> &open, const std::function<void(vcl::TForm *)> &close,
               const std::function<void(vcl::TForm *)> &prepare = {})
    {
        vcl::TForm::whenNextShown([=, this](vcl::TForm *f) {
            f->resize(std::max(f->width(), 560), std::max(f->height(), 320));
            if (prepare)
                prepare(f);
            settle();
            save(f, name);
            close(f);
        });
        open();
    }
    // A host screen opened by a menu entry: drawn once it is the modal screen, at `size`
    // (when valid; else at the size it opens with), after `prepare`, then closed.
    void fromMenu(QAction *entry, const QString &name, QSize size, const std::function<void(QDialog *)> &prepare = {})
    {
        if (!entry) {
            m_ok = false;
            QTextStream(stdout) << "falhou: " << name << " (entrada ausente do menu)\n";
            return;
        }
        host::gallery::whenModal([=, this](QDialog *d) {
            if (size.isValid())
                d->resize(size.expandedTo(d->sizeHint()));
            if (prepare)
                prepare(d);
            settle();
            save(d, name);
            d->reject();
        });
        entry->trigger();
    }
    bool ok() const { return m_ok; }

    static void settle() { host::gallery::settle(); }

private:
    QDir m_dir;
    bool m_ok = true;
};

// Edit boxes of one supplier, bound to the data source.
void fields(QWidget *client, db::TDataSource *source)
{
    auto *form = new QFormLayout(client);
    auto *codigo = new vcl::TDBEdit(QStringLiteral("DBEdit1"), nullptr);
    auto *nome = new vcl::TDBEdit(QStringLiteral("DBEdit2"), nullptr);
    auto *cidade = new vcl::TDBEdit(QStringLiteral("DBEdit3"), nullptr);
    auto *ativo = new vcl::TDBCheckBox(QStringLiteral("DBCheckBox1"), QStringLiteral("Ativo"), nullptr);
    form->addRow(QStringLiteral("Código"), codigo);
    form->addRow(QStringLiteral("Nome"), nome);
    form->addRow(QStringLiteral("Cidade"), cidade);
    form->addRow(QString(), ativo);
    codigo->bind(source, QStringLiteral("CODIGO"));
    nome->bind(source, QStringLiteral("NOME"));
    cidade->bind(source, QStringLiteral("CIDADE"));
    ativo->bind(source, QStringLiteral("ATIVO"));
}

// Itaú's answer to the demo batch: three credits, paid, scheduled and refused.
QString demoReturn(const QString &folder)
{
    auto record = [](std::initializer_list<std::pair<int, QString>> fields) {
        QString line(240, ' ');
        for (const auto &[from, text] : fields)
            line.replace(from - 1, text.size(), text);
        return line;
    };
    const QString day = rtl::Clock::workstationToday().toString(QStringLiteral("ddMMyyyy"));
    QStringList lines = {record({{1, "341"}, {8, "0"}, {143, "2"}}), record({{1, "341"}, {8, "1"}, {10, "20"}, {12, "01"}})};
    const struct { const char *item, *payee, *codes; } items[] = {
        {"101", "PAPELARIA CENTRAL LTDA", "00"}, {"102", "TRANSPORTES RAPIDO SUL", "BD"}, {"103", "ENERGIA DO PARANA", "AG"}};
    for (const auto &i : items)
        lines << record({{1, "341"}, {8, "3"}, {14, "A"}, {21, "341"}, {24, "00350"}, {30, "000000012345"}, {43, "7"},
                         {44, i.payee}, {74, i.item}, {94, day}, {120, "000000000150000"}, {155, day},
                         {163, "000000000150000"}, {231, i.codes}});
    // The trailers count the lot's five records and the file's seven, and sum the lot's credits.
    lines << record({{1, "341"}, {8, "5"}, {18, "000005"}, {24, "000000000000450000"}})
          << record({{1, "341"}, {8, "9"}, {18, "000001"}, {24, "000007"}});
    const QString name = QStringLiteral("RETORNO_ITAU.RET");
    QFile file(QDir(folder).filePath(name));
    if (file.open(QIODevice::WriteOnly))
        file.write((lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
    return name;
}

void hostScreens(Gallery &gallery)
{
    QTemporaryDir folder(QDir::temp().filePath(QStringLiteral("quira-galeria-XXXXXX")));
    // The screens open as on a fresh installation: no size or place kept by a person's
    // use shows in the pictures, and the gallery keeps none of its own. The database and
    // the return file are named from the folder they are in, so that the status line and
    // the path box show the same names on every run.
    const host::gallery::FreshInstallation installation(folder.path(), folder.filePath(QStringLiteral("quirafin.ini")));
    host::HostSession session;
    session.openDatabase(QStringLiteral("demo.db"));
    session.start(host::ModuleLibrary::defaultPath(), host::HostSession::defaultHandOver(1, 1));
    {
        host::MainWindow window(session);
        gallery.record(host::gallery::mainWindowWithMenu(window, "M_Retornos"), QStringLiteral("main_window"));
        // The titles waiting for their approval, the first one picked.
        gallery.fromMenu(window.findChild<QAction *>(QStringLiteral("TF_Aprovacao_Titulo_Pagar")),
                         QStringLiteral("aprovacao_titulos"), QSize(), [](QDialog *screen) {
                             screen->findChild<QTableWidget *>(QStringLiteral("G_Titulos"))->selectRow(0);
                         });
        // The titles approved and stamped, whose approval "Desfaz aprovação" undoes, the
        // first one picked.
        gallery.fromMenu(window.findChild<QAction *>(QStringLiteral("TF_Aprovacao_Titulo_Pagar")),
                         QStringLiteral("aprovacao_titulos_desfaz"), QSize(), [](QDialog *screen) {
                             screen->findChild<QRadioButton *>(QStringLiteral("RB_Aprovados"))->setChecked(true);
                             screen->findChild<QTableWidget *>(QStringLiteral("G_Titulos"))->selectRow(0);
                         });
        // The day's payments of the Itaú account, one of the two ticked: two of the titles
        // above, approved since and given a credit row at Itaú.
        session.database().Execute(QStringLiteral(
            "update QUIRA_FIN.TITULO_PAGAR set SITUACAO_APROVACAO = 'A' where SEQUENCIAL_TITULO_PAGAR in (21, 22)"));
        session.database().Execute(QStringLiteral(
            "insert into QUIRA_FIN.TITULO_PAGAR_MODALIDADE (ID_TITULO_PAGAR_MODALIDADE, SEQUENCIAL_TITULO_PAGAR,"
            " CODIGO_BANCO, CODIGO_BANCO_MODALIDADE, MODALIDADE_PAGAMENTO, DESCRICAO_MODALIDADE, FINALIDADE_DOC, VALOR)"
            " select 9000 + SEQUENCIAL_TITULO_PAGAR, SEQUENCIAL_TITULO_PAGAR, 341, 341, '01',"
            " 'Crédito em conta corrente no Itaú', '20', VALOR"
            " from QUIRA_FIN.TITULO_PAGAR where SEQUENCIAL_TITULO_PAGAR in (21, 22)"));
        gallery.fromMenu(window.findChild<QAction *>(QStringLiteral("TF_Pagamentos_Dia")),
                         QStringLiteral("pagamentos_dia"), QSize(), [](QDialog *screen) {
                             auto *accounts = screen->findChild<QComboBox *>(QStringLiteral("CB_Conta"));
                             accounts->setCurrentIndex(accounts->findText(QStringLiteral("341 - "), Qt::MatchStartsWith));
                             auto *payments = screen->findChild<QTableWidget *>(QStringLiteral("G_Titulos"));
                             if (payments->rowCount() > 0)
                                 payments->item(0, 0)->setCheckState(Qt::Checked);
                         });
        gallery.fromMenu(window.findChild<QAction *>(QStringLiteral("ex_gera_pagamento_eletronico_itau")),
                         QStringLiteral("payment_screen"), QSize());
        // A return finds only the items of batches written to a file for its bank: the demo
        // batch as Itaú's remittance leaves it once written.
        session.database().Execute(
            QStringLiteral("update QUIRA_FIN.PAGAMENTO_ELETRONICO set NOME_ARQUIVO = 'PG%1' where SEQUENCIAL_PAGAMENTO = 1")
                .arg(rtl::Clock::workstationToday().toString(QStringLiteral("ddMM")) + QStringLiteral("01")));
        const QString answer = demoReturn(folder.path());
        gallery.fromMenu(window.findChild<QAction *>(QStringLiteral("ex_processar_retorno_itau")),
                         QStringLiteral("return_screen"), QSize(), [&](QDialog *screen) {
                             auto *edit = screen->findChild<QLineEdit *>(QStringLiteral("Edit2"));
                             edit->setText(answer);
                             Q_EMIT edit->returnPressed();
                             // The whole grid, as a clerk's screen has room for it.
                             screen->resize(static_cast<host::ReturnScreen *>(screen)->wholeGridSize());
                         });
        window.hide();
    }
    session.stop();
}

void baseScreens(Gallery &gallery)
{
    db::TDatabase database(QStringLiteral("Data_Base"));
    database.Params.Add(QStringLiteral("PATH=:memory:"));
    database.Open();
    for (const char *sql : kRows)
        database.Execute(QString::fromUtf8(sql));
    setDireitosSource([] { return Direitos{}; });
    db::TQuery query(QStringLiteral("Data_Base"));
    query.SQL.Add(QStringLiteral("select CODIGO, NOME, CIDADE, ATIVO from FORNECEDOR order by CODIGO"));
    query.SetCachedUpdates(true);
    query.Open();
    db::TDataSource source(&query);

    {
        // The base of every screen: its toolbar with the screen's buttons, and its client
        // with what the screen shows, here the suppliers counted by city.
        TF_Global_Form f;
        f.setWindowTitle(QStringLiteral("Fornecedores por cidade"));
        new vcl::TSpeedButton(QStringLiteral("B_Sair"), QStringLiteral("&Sair"), QStringLiteral("Fechar a tela"),
                              f.ToolBar1);
        db::TQuery cidades(QStringLiteral("Data_Base"));
        cidades.SQL.Add(
            QStringLiteral("select CIDADE, count(*) FORNECEDORES from FORNECEDOR group by CIDADE order by CIDADE"));
        cidades.Open();
        db::TDataSource fonte(&cidades);
        new QVBoxLayout(f.Client);
        auto *grade = new vcl::TDBGrid(QStringLiteral("DBGrid1"), f.Client);
        grade->setColumns(
            {{"CIDADE", QStringLiteral("Cidade"), 240}, {"FORNECEDORES", QStringLiteral("Fornecedores"), 110, Qt::AlignRight}});
        grade->setReadOnly(true);
        grade->setDataSource(&fonte);
        gallery.show(&f, QStringLiteral("global_form"));
        grade->setDataSource(nullptr);
    }
    {
        TF_Single_Form f;
        f.setWindowTitle(QStringLiteral("Fornecedor"));
        fields(f.Client, &source);
        query.First();
        gallery.show(&f, QStringLiteral("single_form"));
    }
    {
        TF_Single_Form5 f;
        f.setWindowTitle(QStringLiteral("Fornecedor (tela nova)"));
        fields(f.Client, &source);
        query.Locate(QStringLiteral("CODIGO"), 2);
        gallery.show(&f, QStringLiteral("single_form5"));
    }
    {
        // A filter asks for its own parameters, not for a record.
        TFilter f;
        f.setWindowTitle(QStringLiteral("Filtrar fornecedores"));
        auto *form = new QFormLayout(f.Client);
        form->addRow(QStringLiteral("Cidade"), new QLineEdit(QStringLiteral("Curitiba"), f.Client));
        form->addRow(QStringLiteral("Nome contém"), new QLineEdit(f.Client));
        auto *ativos = new QCheckBox(QStringLiteral("Somente ativos"), f.Client);
        ativos->setChecked(true);
        form->addRow(QString(), ativos);
        gallery.show(&f, QStringLiteral("filter"));
    }
    {
        // A record consulted: its fields cannot be changed, OK only closes.
        TF_Detail_Grid f;
        f.setWindowTitle(QStringLiteral("Consulta de fornecedor"));
        fields(f.Client, &source);
        query.Locate(QStringLiteral("CODIGO"), 3);
        gallery.modal(QStringLiteral("detail_grid"), [&] { f.ConsultaRegistro(&query); },
                      [](vcl::TForm *s) { s->Close(); });
    }
    {
        TF_EntryGrid2 f;
        f.setWindowTitle(QStringLiteral("Fornecedores"));
        new QVBoxLayout(f.Client);
        f.Grid = new vcl::TDBGrid(QStringLiteral("DBGrid1"), f.Client);
        f.Grid->setColumns({{"CODIGO", QStringLiteral("Código"), 60, Qt::AlignRight},
                            {"NOME", QStringLiteral("Nome"), 240},
                            {"CIDADE", QStringLiteral("Cidade"), 120}});
        f.Grid->setDataSource(&source);
        f.Grid->setFooterCount(QStringLiteral("Total:"));
        f.MainTable = &query;
        f.resize(640, 360);
        gallery.show(&f, QStringLiteral("entry_grid2"));
        f.Grid->setDataSource(nullptr);
        f.MainTable = nullptr;
    }
    {
        // A new record: empty fields, saving and the next new record offered.
        TF_DetailGrid2 f;
        f.setWindowTitle(QStringLiteral("Novo fornecedor"));
        fields(f.Client, &source);
        gallery.modal(QStringLiteral("detail_grid2"), [&] { f.NovoRegistro(&query); }, [&](vcl::TForm *s) {
            query.Cancel();
            s->Close();
        });
    }
    {
        // A user without the right to change: the record is shown, saving is switched off.
        TF_DetailGrid5 f;
        f.setWindowTitle(QStringLiteral("Fornecedor (somente consulta)"));
        fields(f.Client, &source);
        query.Locate(QStringLiteral("CODIGO"), 4);
        setDireitosSource([] { return Direitos{false, true, false}; });
        gallery.modal(QStringLiteral("detail_grid5"), [&] { f.AlteraRegistro(&query); },
                      [&](vcl::TForm *) { f.B_Sair->click(); });
        setDireitosSource([] { return Direitos{}; });
    }
    {
        TF_PesquisaGlobal5 f;
        f.Query.SQL.Add(QStringLiteral("SELECT * FROM (select CODIGO, NOME, CIDADE from FORNECEDOR)"));
        f.Query.Open();
        f.ComboBox1->addItems(f.Query.FieldNames());
        f.ComboBox1->setCurrentIndex(1);
        f.Word_Search->setText(QStringLiteral("Central"));
        gallery.show(&f, QStringLiteral("pesquisa_global5"));
        f.Query.Close();
    }
    {
        // The database refused to save the supplier: its message, over the screen it stops.
        TF_Single_Form fornecedor;
        fornecedor.setWindowTitle(QStringLiteral("Novo fornecedor"));
        fields(fornecedor.Client, &source);
        query.Locate(QStringLiteral("CODIGO"), 1);
        fornecedor.resize(560, 320);
        fornecedor.show();
        Gallery::settle();
        TF_Erro f;
        f.Memo1->setPlainText(QStringLiteral("Já existe um fornecedor com este código."));
        f.show();
        Gallery::settle();
        gallery.record(host::gallery::over(host::gallery::picture(&fornecedor), host::gallery::picture(&f)),
                       QStringLiteral("erro"));
        f.hide();
        fornecedor.hide();
    }
    setDireitosSource(nullptr);
}

// The demo day, 15/12/2026, on both clocks; the text cursor drawn steady, not caught
// on or off by the moment of the picture. Both as they were afterwards.
class DemoMoment {
public:
    DemoMoment() : m_day(QDateTime(host::gallery::demoDay(), QTime(9, 30))), m_flash(QApplication::cursorFlashTime())
    {
        QApplication::setCursorFlashTime(0);
    }
    ~DemoMoment() { QApplication::setCursorFlashTime(m_flash); }
    DemoMoment(const DemoMoment &) = delete;
    DemoMoment &operator=(const DemoMoment &) = delete;

private:
    rtl::FixedClock m_day;
    int m_flash;
};

} // namespace

int host::gallery::run(const QStringList &args)
{
    const QString uso = QStringLiteral("uso: quira-gallery [PASTA]");
    const host::VerbArgs line(args, uso, {});
    if (line.positional().size() > 1)
        line.refuse();
    host::refuseStandardOutput(line.positional().value(0), uso);
    const QDir dir(QDir(line.positional().value(0, QStringLiteral("docs/screens"))).absolutePath());
    if (!QDir().mkpath(dir.path()))
        return host::failed(QStringLiteral("Não foi possível criar a pasta %1.").arg(dir.path()));
    const DemoMoment moment;
    Gallery pictures(dir);
    hostScreens(pictures);
    baseScreens(pictures);
    const bool printing = host::gallery::printingScreens(dir);
    const bool payables = host::gallery::payablesScreens(dir);
    const bool banks = host::gallery::bankScreens(dir);
    const bool scanner = host::gallery::scannerScreens(dir);
    const bool cheques = host::gallery::chequesScreens(dir);
    const bool modality = host::gallery::modalityScreens(dir);
    const bool receipts = host::gallery::receiptScreens(dir);
    const bool collection = host::gallery::collectionScreens(dir);
    return pictures.ok() && printing && payables && banks && scanner && cheques && modality && receipts && collection
               ? host::kVerbDone
               : host::kVerbFailed;
}

QDate host::gallery::demoDay() { return QDate(2026, 12, 15); }

void host::gallery::settle()
{
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

void host::gallery::showPage(QTabWidget *tabs, QWidget *page)
{
    tabs->setCurrentIndex(0);
    tabs->setCurrentWidget(page);
}

bool host::gallery::saveImage(const QImage &image, const QDir &dir, const QString &name)
{
    const QString path = dir.filePath(name + QStringLiteral(".png"));
    const bool ok = image.save(path);
    QTextStream(stdout) << (ok ? "gravado: " : "falhou: ") << path << "\n";
    return ok;
}

bool host::gallery::save(QWidget *w, const QDir &dir, const QString &name)
{
    w->resize(std::max(w->width(), 560), std::max(w->height(), 320));
    w->show();
    const bool ok = snapshot(w, dir, name);
    w->hide();
    return ok;
}

bool host::gallery::snapshot(QWidget *w, const QDir &dir, const QString &name)
{
    settle();
    const bool fits = checkFits(w, name);
    return saveImage(picture(w), dir, name) && fits;
}
