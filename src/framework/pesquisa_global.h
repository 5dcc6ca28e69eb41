#pragma once
// Search dialog over a query the caller writes whole; its search condition uses the
// parameter :WordSearch, filled from the search box by the chosen mode.
//
//   F_PesquisaGlobal->Query.SQL.Clear();
//   F_PesquisaGlobal->Query.SQL.Add("select CODIGO, NOME from T where upper(NOME) like :WordSearch");
//   F_PesquisaGlobal->ResultField = 1;
//   F_PesquisaGlobal->WordSearch = true;
//   QVariant codigo = F_PesquisaGlobal->Open();   // null when cancelled

#include "src/framework/pesquisa_base.h"

namespace quira::framework {

class TF_PesquisaGlobal : public PesquisaBase {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal(QWidget *parent = nullptr);

    int ResultField = 1;
    bool WordSearch = false;
    QVariantList Results;
    QWidget *TableForm = nullptr;

    vcl::TSpeedButton *B_Pesquisa;
    vcl::TRadioButton *RadioButton1, *RadioButton2, *RadioButton3;

    QVariant Open();
    QVariant GetResults(int index) const { return Results.value(index - 1); }
    void Pesquisar();

private:
    void FormShow();
};

// Title-click sort of a grid over a query, ascending and descending in turn; the query's
// parameters survive. A failing reopen says "Erro no filtro!", restores the previous
// text and ends silently.
void OrdenaGrid(vcl::TDBGrid *Grid, const vcl::TColumn &Column);

} // namespace quira::framework
