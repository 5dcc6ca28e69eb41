#pragma once
// The five maps of the outside boleto service's fields. They are filled once when the
// module starts (CarregarListasCampos) and released when it shuts down
// (LiberarListasCampos); in between they are read-only.

#include "src/collection/fieldmap/de_dados_para_json.h"

#include <memory>
#include <utility>
#include <vector>

namespace quira::collection {

// An ordered list of (key, entry) pairs that owns its entries. Keys need not be unique:
// a look-up answers the first entry with that key.
class TListaCampos {
public:
    void Add(const QString &key, std::unique_ptr<TDeDadosParaJSON> entry);
    int Count() const { return int(m_items.size()); }
    const QString &Key(int index) const { return m_items.at(size_t(index)).first; }
    const TDeDadosParaJSON &Item(int index) const { return *m_items.at(size_t(index)).second; }
    int IndexOf(const QString &key) const;            // -1 when absent
    const TDeDadosParaJSON *Find(const QString &key) const;  // nullptr when absent
    void Clear() { m_items.clear(); }

private:
    std::vector<std::pair<QString, std::unique_ptr<TDeDadosParaJSON>>> m_items;
};

// The maps, or nullptr before start-up and after shut-down.
const TListaCampos *ListaCamposBoleto();
const TListaCampos *ListaCamposTipoImpressao();
const TListaCampos *ListaCamposCedente();
const TListaCampos *ListaCamposConta();
const TListaCampos *ListaCamposConvenio();

// Start-up: creates the five maps in order and fills them. Calling it again refills them.
void CarregarListasCampos();
// Shut-down: releases every map that exists; a map never created is skipped.
void LiberarListasCampos();

} // namespace quira::collection
