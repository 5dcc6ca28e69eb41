#pragma once
// What the error package shows a user for a raw error message, on either engine: the
// embedded one's routine reads these patterns with QRegularExpression, the server's
// function with its own regular expressions, so each is written in the syntax both take
// (no \b: a lookahead ends a code), and each is searched with letter case ignored.

namespace ora::routines {

struct KnownError {
    const char *pattern;  // searched in the raw message
    const char *text;     // what the user reads
};

// In this order: the Oracle codes, the embedded engine's words, then the server's.
inline constexpr KnownError kKnownErrors[] = {
    {R"(ORA-00001(?![0-9])|UNIQUE constraint failed|PRIMARY KEY constraint failed|duplicate key value violates unique constraint)",
     "Registro já existe."},
    {R"(ORA-01400(?![0-9])|NOT NULL constraint failed|violates not-null constraint)", "Campo obrigatório não preenchido."},
    {R"(ORA-02292(?![0-9])|update or delete on table .* violates foreign key constraint)",
     "Registro não pode ser excluído: há outros registros que dependem dele."},
    {R"(ORA-02291(?![0-9])|insert or update on table .* violates foreign key constraint)", "Registro relacionado não encontrado."},
    {R"(FOREIGN KEY constraint failed)", "Registro relacionado não encontrado ou em uso por outros registros."},
    {R"(ORA-01438(?![0-9])|ORA-12899(?![0-9])|value too long for type|numeric field overflow)",
     "Valor maior que o permitido para o campo."},
};

// A message an application routine raised (ORA-20000 to ORA-20999) ends where the next
// code begins, or where the server's notes or the statement follow it.
inline constexpr const char *kApplicationMessageEnd = R"((ORA-[0-9]{5}|\n(CONTEXT|DETAIL|HINT):|\n\nComando SQL:))";

} // namespace ora::routines
