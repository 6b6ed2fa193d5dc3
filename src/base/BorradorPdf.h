#pragma once
// A PDF that a printer writes to a file goes first to a draft beside that
// file (beside a link's target), and takes the file's place only once it is
// whole, by the safe save: an existing file keeps its owner, group, mode and
// other names, and a failure leaves it as it was and no draft behind. In a
// folder that lets nothing be removed the draft is made in the temporary
// folder, and the file written in place.
#include "base/GuardadoSeguro.h"

#include <QString>

#include <cstdint>
#include <filesystem>
#include <string>

class QPrinter;

class BorradorPdf {
public:
    // When `impresora` prints to a PDF file, points it to a new draft in that
    // file's folder; a printer that prints to no file is left alone.
    explicit BorradorPdf(QPrinter& impresora);
    // Makes `impresora` print a PDF for `destino` (a name the toolkit may not
    // be able to spell: it is written under exactly its bytes).
    BorradorPdf(QPrinter& impresora, const std::filesystem::path& destino);
    // A draft not put in place goes; the printer gets its file's name back.
    ~BorradorPdf();
    BorradorPdf(const BorradorPdf&) = delete;
    BorradorPdf& operator=(const BorradorPdf&) = delete;

    // Whether the printer may print: the draft was made (or no file is printed to).
    bool Listo() const { return resultado_.bien; }

    // Once the printing has ended: puts a draft that holds a whole PDF in the
    // file's place. False when it could not (the file is then as it was).
    bool Termina();

    // Why the draft could not be made or put in place; it names a folder that
    // is full or takes no new file.
    std::string Mensaje() const { return resultado_.Mensaje(); }

    // The same, after "No se pudo escribir el archivo '<file>': " (no full stop).
    std::string Fallo() const;

    // The bytes that a folder must still have free for a cut draft not to be
    // taken for a full disk.
    static constexpr std::uint64_t kEspacioMinimo = 64 * 1024;

private:
    void Prepara();
    void DevuelveNombre();

    QPrinter& impresora_;
    QString nombre_;                  // the printer's file name, given back at the end
    std::filesystem::path destino_;   // the file chosen; empty when none
    std::filesystem::path borrador_;  // empty once gone
    bool junto_ = false;              // the draft is beside the file (else in the temporary folder)
    ResultadoGuardado resultado_;
};
