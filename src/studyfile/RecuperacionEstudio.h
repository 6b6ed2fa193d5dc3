#pragma once
// Recovery of unsaved work: while the open study has unsaved changes, a copy
// of everything it holds is kept in a folder of the user's data (written
// whole, within about two seconds of a change) and removed once the study is
// saved, closed without saving, or no longer modified. At start-up the copies
// that a crashed or killed run left behind are offered back.
#include "studyfile/CopiaRecuperacion.h"

#include <QLockFile>
#include <QObject>
#include <QString>
#include <QTimer>

#include <memory>

class Principal;
struct CopiaRecuperacion;

class RecuperacionEstudio : public QObject {
    Q_OBJECT
public:
    // `carpeta`: where the copies live (made when the first copy is written).
    RecuperacionEstudio(Principal& principal, QString carpeta, QObject* padre = nullptr);
    ~RecuperacionEstudio() override;

    // The folder of the copies in the user's data folder.
    static QString CarpetaPredeterminada();

    // The study may have changed or been saved: a modified study gets its
    // copy within the interval; an unmodified one (or none) loses it now.
    void EstudioCambia();

    // Writes the copy now (modified study) or removes it (otherwise).
    void Actualiza();

    // Offers back, one by one, the copies of runs that are no longer running:
    // Sí opens the first one accepted as a modified study (the others wait
    // for the next start, as only one study is open at a time), No deletes
    // it; a damaged copy is reported and kept aside. Nothing while a study
    // window is open.
    void OfreceCopias();

    // The file of this run's copy (it may not exist).
    QString ArchivoCopia() const { return archivo_; }

    static constexpr int kIntervaloMs = 2000;
    static constexpr const char* kExtension = kExtensionRecuperacion;

private:
    void Escribe();
    void Borra();
    // Opens a copy accepted by the user; false when it cannot be.
    bool Recupera(const CopiaRecuperacion& copia);

    Principal& principal_;
    QString carpeta_;
    QString archivo_;
    std::unique_ptr<QLockFile> bloqueo_;  // held while this run may have a copy
    QTimer temporizador_;
};
