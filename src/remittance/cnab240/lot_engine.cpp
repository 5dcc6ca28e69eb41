/*
 * Walks the open lots and their items once, writing lines in file order and counting as it goes.
 * The layout supplies the text of each record and the LotFrame flags move the headers and the
 * numbering. The counters live in the host's SenhaContext and the module state, so a trailer sees
 * what was written before it.
 */
#include "src/remittance/cnab240/lot_engine.h"

namespace quira::remittance::cnab240 {

void writeLots(Cnab240Layout &layout, WriteContext &context)
{
    SenhaContext &senha = context.env.senha;
    ModuleState &state = context.state;
    senha.QtdeRegistrosArquivo = 0;
    // The count of headers and trailers is this file's: a dialog kept from an earlier
    // batch must not fail a sound file's count test.
    senha.QtdeRegistrosLote = 0;
    const LotFrame frame = layout.lotFrame();
    bool headerWritten = false;
    auto writeFileHeader = [&] {
        context.file.writeLine(layout.fileHeader(context));
        headerWritten = true;
        senha.QtdeRegistrosLote += 1;
        senha.QtdeRegistrosArquivo += 1;
    };
    if (frame.fileHeaderFirst)
        writeFileHeader();
    const std::vector<Lot> lots = context.env.data.openLots();
    for (const Lot &lot : lots) {
        if (!headerWritten)
            writeFileHeader();
        // Starts at 1 for the trailer, which counts itself: with the header and three details it
        // states 5.
        LotTotals totals{1, {}};
        bool lotHeaderWritten = false;
        auto writeLotHeader = [&] {
            context.file.writeLine(layout.lotHeader(context, lot));
            lotHeaderWritten = true;
            totals.records += 1;
            senha.QtdeRegistrosLote += 1;
            senha.QtdeRegistrosArquivo += 1;
        };
        if (!frame.lotHeaderWithFirstItem)
            writeLotHeader();

        Cursor &items = context.env.data.openLotItems(lot);
        int sequence = 0;
        for (items.first(); !items.eof(); items.next()) {
            ItemRecords records = layout.item(context, lot, items.current(), sequence + 1);
            if (records.records.empty())
                continue;
            if (!lotHeaderWritten)
                writeLotHeader();
            for (const QString &record : records.records)
                context.file.writeLine(record);
            const auto n = int(records.records.size());
            // The frame's rule wins, then the item's own count, then one number a record. Three
            // records with sequences at 2 move the lot on by 2; at -1, by 3.
            sequence += frame.sequencePerItem ? 1 : records.sequences >= 0 ? records.sequences : n;
            state.QtdeDetalhes += n;
            totals.records += n;
            senha.QtdeRegistrosArquivo += n;
            totals.amount += records.lotAmount;
            senha.ValorTotalArquivo += records.fileAmount;
            ++context.itemsWritten;
        }
        context.file.writeLine(layout.lotTrailer(context, lot, totals));
        senha.QtdeRegistrosArquivo += 1;
        senha.QtdeRegistrosLote += 1;
    }
    // Counted before the trailer is built, so that its totals include its own line.
    senha.QtdeRegistrosArquivo += 1;
    senha.QtdeRegistrosLote += 1;
    context.file.writeLine(layout.fileTrailer(context, lots.empty() ? 0 : lots.front().qtdeLotes));
}

} // namespace quira::remittance::cnab240
