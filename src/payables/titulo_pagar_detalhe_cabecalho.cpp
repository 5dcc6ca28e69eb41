// The header of the title detail (key, companies, species, number, supplier, contract,
// enrolment and origin) and its tool bar.

#include "src/payables/titulo_pagar_detalhe.h"
#include "src/payables/titulo_pagar_detalhe_layout.h"

#include "platform/vcl/controls.h"
#include "platform/vcl/db_controls.h"

#include <QGridLayout>
#include <QHBoxLayout>

namespace quira::payables {

using namespace layout;

void TF_Titulo_Pagar_Detalhe::montaBarra()
{
    ToolButton1 = new QFrame;
    ToolButton1->setObjectName(QStringLiteral("ToolButton1"));
    ToolButton1->setFrameShape(QFrame::VLine);
    // Before the stretch that closes the row, as the tool buttons are.
    auto *row = static_cast<QBoxLayout *>(ToolBar1->layout());
    // The last item of the row is the stretch, at index count() - 1. With four items the separator
    // goes in at 3 and the stretch moves to 4. The insertion also gives the frame, created without
    // a parent, to the tool bar.
    row->insertWidget(row->count() - 1, ToolButton1);
    b_parcela = new vcl::TSpeedButton(QStringLiteral("b_parcela"), QStringLiteral("G&erar Parcelas"),
                                      QStringLiteral("Gera as parcelas do Título"), ToolBar1);
}

// Creates the bound fields first and places them afterwards, row by row. The edits made with a
// final true are the title's key and the texts that the exit rules look up from a code. ligaCampos
// uses these pointers, so it has to run later.
void TF_Titulo_Pagar_Detalhe::montaCabecalho(db::TDataSource *fonte)
{
    Panel1 = new vcl::TPanel(QStringLiteral("Panel1"));
    auto *grid = new QGridLayout(Panel1);
    DBText1 = edit("DBText1", fonte, "SEQUENCIAL_TITULO_PAGAR", true);
    DBEdit13 = edit("DBEdit13", fonte, "CODIGO_EMPRESA_LOCAL");
    B_Local = busca("B_Local");
    RazaoSocialLocal = edit("RazaoSocialLocal", fonte, "RAZAO_SOCIAL_LOCAL", true);
    DBEdit20 = edit("DBEdit20", fonte, "CODIGO_EMPRESA");
    b_Empresa = busca("b_Empresa");
    RazaoSocialEmpresa = edit("RazaoSocialEmpresa", fonte, "RAZAO_SOCIAL_EMPRESA", true);
    DBEdit15 = edit("DBEdit15", fonte, "CODIGO_ESPECIE");
    B_Especie = busca("B_Especie");
    DescricaoEspecie = edit("DescricaoEspecie", fonte, "DESCRICAO_ESPECIE_TITULO", true);
    DBEdit1 = edit("DBEdit1", fonte, "NUMERO_TITULO");
    DBEdit2 = edit("DBEdit2", fonte, "CODIGO_FORNECEDOR");
    b_Fornecedor = busca("b_Fornecedor");
    RazaoSocialFornecedor = edit("RazaoSocialFornecedor", fonte, "RAZAO_SOCIAL_FORNECEDOR", true);
    CgcFornecedor = edit("CgcFornecedor", fonte, "CGC_FORNECEDOR", true);
    Label40 = rotulo("Contrato", "Label40");
    DBEdit18 = edit("DBEdit18", fonte, "ID_CONTRATO");
    B_Contrato = busca("B_Contrato");
    lblDocumento = rotulo("Documento", "lblDocumento");
    dbdtDocumento = edit("dbdtDocumento", fonte, "DOCUMENTO");
    b_Matricula = busca("b_Matricula");
    Label32 = rotulo("Nota Entrada", "Label32");
    linha(grid, "Chave", {DBText1, Label32});
    linha(grid, "Empresa", {DBEdit20, b_Empresa, RazaoSocialEmpresa});
    linha(grid, "Local", {DBEdit13, B_Local, RazaoSocialLocal});
    linha(grid, "Espécie", {DBEdit15, B_Especie, DescricaoEspecie});
    linha(grid, "Número", {DBEdit1});
    linha(grid, "Fornecedor", {DBEdit2, b_Fornecedor, RazaoSocialFornecedor, rotulo("CNPJ"), CgcFornecedor});
    // The contract and the enrolment share one place: at most one of them shows.
    const int row = grid->rowCount();
    // A row of its own inside the grid: a box layout gives no room to hidden widgets, so whichever
    // group is shown starts at the left.
    auto *escondidos = new QHBoxLayout;
    for (QWidget *w : std::initializer_list<QWidget *>{Label40, DBEdit18, B_Contrato, lblDocumento, dbdtDocumento,
                                                       b_Matricula}) {
        escondidos->addWidget(w);
        // An explicit hide holds when the parent is shown. RG_OrigemChange reveals the contract
        // group for origin T, unless the title has an exchange contract, and the enrolment group
        // for origin C.
        w->setVisible(false);
    }
    escondidos->addStretch();
    grid->addLayout(escondidos, row, 1);
    RG_Origem = new vcl::TDBRadioGroup(QStringLiteral("RG_Origem"), QStringLiteral("Origem"));
    RG_Origem->bind(fonte, QStringLiteral("ORIGEM"));
    // Placed after the hidden row, so that rowCount() includes it and the group reaches down the
    // whole header; with seven rows it spans seven.
    grid->addWidget(RG_Origem, 0, 2, grid->rowCount(), 1);
    // Stated explicitly because the fields are created in another order: DBEdit13 is made before
    // DBEdit20 but follows it here, as it does on the screen.
    ordemTab({DBEdit20, DBEdit13, DBEdit15, DBEdit1, DBEdit2, DBEdit18, dbdtDocumento});
}

} // namespace quira::payables
