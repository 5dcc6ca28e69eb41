// "gallery PASTA": opens each base screen of the module on a small set of rows and
// saves a picture of it, so the screens can be looked at without the ERP.

#include "host/verb.h"
#include "host/verbs/gallery/gallery.h"

#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/vcl/db_controls.h"
#include "src/framework/detail_grid.h"
#include "src/framework/detail_grid5.h"
#include "src/framework/entry_grid2.h"
#include "src/framework/erro.h"
#include "src/framework/filter.h"
#include "src/framework/pesquisa_global2.h"
#include "src/framework/rights.h"
#include "src/framework/single_form.h"

#include <QApplication>
#include <QDir>
#include <QFormLayout>
#include <QTextStream>

namespace {

using namespace quira::framework;

// Run in order by baseScreens, the table before its rows. One supplier has ATIVO '0', so the rows
// cover both states of the check box. The accented names are read as UTF-8.
const char *const kRows[] = {
    "create table FORNECEDOR (CODIGO integer, NOME varchar(40), CIDADE varchar(30), ATIVO varchar(1))",
    "insert into FORNECEDOR values (1, 'Papelaria Central Ltda', 'Curitiba', '1')",
    "insert into FORNECEDOR values (2, 'Transportes Rápido Sul', 'Joinville', '1')",
    "insert into FORNECEDOR values (3, 'Energia Elétrica do Paraná', 'Curitiba', '0')",
    "insert into FORNECEDOR values (4, 'Água e Saneamento S.A.', 'Londrina', '1')",
};

} // namespace

bool host::gallery::save(QWidget *w, const QDir &dir, const QString &name)
{
    // Sets a minimum and not a fixed size: a 200 by 150 screen becomes 560 by 320, while one of
    // 640 by 360 keeps its size.
    w->resize(std::max(w->width(), 560), std::max(w->height(), 320));
    w->show();
    // show() leaves layout and painting to queued events, and handling these may queue more.
    // Several rounds let the screen settle before it is grabbed; a grab taken too early could
    // catch it half laid out.
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    // save() answers false when the picture cannot be written, for instance into a folder that
    // does not exist; the result is printed and handed back to the caller.
    const bool ok = w->grab().save(dir.filePath(name + QStringLiteral(".png")));
    w->hide();
    QTextStream(stdout) << (ok ? "gravado: " : "falhou: ") << dir.filePath(name + ".png") << "\n";
    return ok;
}

namespace {

using host::gallery::save;

// Edit boxes of one supplier, bound to the data source.
void fields(QWidget *client, db::TDataSource *source)
{
    auto *form = new QFormLayout(client);
    // The controls are made without a parent; addRow places them in the layout of client, which
    // becomes their parent and deletes them with the screen.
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

// Every screen here works on one in-memory database, one query and one data source. These are
// declared before the screens, and each screen lives in its own block, so it is destroyed while
// the source it is bound to still exists. A picture that fails only clears ok, and the remaining
// screens are still drawn.
bool baseScreens(const QDir &dir)
{
    db::TDatabase database(QStringLiteral("Data_Base"));
    database.Params.Add(QStringLiteral("PATH=:memory:"));
    database.Open();
    for (const char *sql : kRows)
        database.Execute(QString::fromUtf8(sql));
    // Puts a source of default rights in place for the screens. It is global to the framework, so
    // it is taken away again before returning.
    setDireitosSource([] { return Direitos{}; });
    db::TQuery query(QStringLiteral("Data_Base"));
    query.SQL.Add(QStringLiteral("select CODIGO, NOME, CIDADE, ATIVO from FORNECEDOR order by CODIGO"));
    query.SetCachedUpdates(true);
    query.Open();
    db::TDataSource source(&query);
    bool ok = true;

    {
        TF_Global_Form f;
        ok &= save(&f, dir, QStringLiteral("global_form"));
    }
    {
        TF_Single_Form f;
        f.setWindowTitle(QStringLiteral("Fornecedor"));
        fields(f.Client, &source);
        ok &= save(&f, dir, QStringLiteral("single_form"));
    }
    {
        TF_Single_Form5 f;
        f.setWindowTitle(QStringLiteral("Fornecedor"));
        fields(f.Client, &source);
        ok &= save(&f, dir, QStringLiteral("single_form5"));
    }
    {
        TFilter f;
        fields(f.Client, &source);
        ok &= save(&f, dir, QStringLiteral("filter"));
    }
    {
        TF_Detail_Grid f;
        fields(f.Client, &source);
        f.OnActivate = nullptr;  // shown without a record to work on
        ok &= save(&f, dir, QStringLiteral("detail_grid"));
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
        // Already above the minimum in save, so this size is the one in the picture.
        f.resize(640, 360);
        ok &= save(&f, dir, QStringLiteral("entry_grid2"));
        // The query and source outlive this form, so the links to them are cut before the block
        // ends and the form is destroyed.
        f.Grid->setDataSource(nullptr);
        f.MainTable = nullptr;
    }
    {
        TF_DetailGrid2 f;
        f.setWindowTitle(QStringLiteral("Fornecedor"));
        fields(f.Client, &source);
        ok &= save(&f, dir, QStringLiteral("detail_grid2"));
    }
    {
        TF_DetailGrid5 f;
        f.setWindowTitle(QStringLiteral("Fornecedor"));
        fields(f.Client, &source);
        ok &= save(&f, dir, QStringLiteral("detail_grid5"));
    }
    {
        TF_PesquisaGlobal5 f;
        // This screen uses its own Query member instead of the shared one. It has to be open
        // before FieldNames is asked for the columns that fill the combo box.
        f.Query.SQL.Add(QStringLiteral("SELECT * FROM (select CODIGO, NOME, CIDADE from FORNECEDOR)"));
        f.Query.Open();
        f.ComboBox1->addItems(f.Query.FieldNames());
        // Counting from zero, index 1 is NOME, the column in which the search word "Central"
        // occurs.
        f.ComboBox1->setCurrentIndex(1);
        f.Word_Search->setText(QStringLiteral("Central"));
        ok &= save(&f, dir, QStringLiteral("pesquisa_global5"));
        f.Query.Close();
    }
    {
        TF_Erro f;
        f.Memo1->setPlainText(QStringLiteral("Já existe um fornecedor com este código."));
        ok &= save(&f, dir, QStringLiteral("erro"));
    }
    setDireitosSource(nullptr);
    return ok;
}

// The folder is the first argument, or docs/screens when none is given, and is created with its
// parents because saving a picture does not create it. The exit code is 0 only if every picture
// was saved.
int gallery(const host::HostOptions &, const QStringList &args)
{
    const QDir dir(args.value(0, QStringLiteral("docs/screens")));
    QDir().mkpath(dir.path());
    bool ok = baseScreens(dir);
    // The bank pages are drawn even after a failure above, as &= does not skip the call on its
    // right.
    ok &= host::gallery::bankScreens(dir);
    return ok ? 0 : 1;
}

} // namespace

QUIRA_HOST_VERB("gallery", "gallery [PASTA]", "grava uma imagem de cada tela base (docs/screens)", gallery);
