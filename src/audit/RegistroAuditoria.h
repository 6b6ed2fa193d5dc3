#pragma once
// The audit trail kept beside each saved study ("estudio.w06.auditoria"):
// appends one event per action, each on the disk before the action is
// reported done; checks the trail when a study is opened.
#include "audit/CadenaAuditoria.h"
#include "capture/Auditoria.h"
#include "capture/Estudio.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>

class Cuadros;
class DialogoMotivo;
class QFileInfo;
class QWidget;

// The trail file of the study at `ruta` (UTF-8).
std::string RutaAuditoria(const std::string& ruta);

// This instant, with the local offset the system gives for it.
Momento Ahora();

// The trail of the study at `ruta` read and checked; nothing when there is no
// trail file, the system's text when it exists but cannot be read.
Resultado<std::optional<LecturaRegistro>> LeeRegistroDe(const std::string& ruta, bool guardaEventos);

// Who runs the program, where, and which program: read once.
ContextoAuditoria ContextoDelPrograma();

// The program's own trail, for what is done to no study (a qualification
// run): "estabilidad.auditoria" in the user's data folder, with the same
// events and chain as a study's trail.
std::string RutaRegistroDelPrograma();

// The file of heads of the study trails this account appended to, beside the
// program's own trail (CabezaRegistro.h).
std::string RutaCabezasDelPrograma();

// Appends `accion` to the program's own trail, making its folder when
// missing; the system's text when it cannot.
Resultado<> RegistraEnElPrograma(const char* accion, const Auditoria::Detalles& detalles);

class RegistroAuditoria final : public Auditoria {
public:
    // `padre` gives the owner of the reason box when it is asked.
    RegistroAuditoria(bool activa, Cuadros& cuadros, DialogoMotivo& motivo, std::function<QWidget*()> padre);

    // The trail of the study at `ruta` as this object last read and appended
    // to it, with only its signatures among the events: nothing when the
    // file changed since (by size or time) or it was never read whole.
    std::optional<LecturaRegistro> LecturaConocida(const std::string& ruta) const;
    std::optional<std::string> LineaFirmasConocida(const std::string& ruta,
                                                   const std::string& estudioSha256) const override;

    bool Activa() const override { return activa_; }
    void Abierto(const std::string& ruta, std::string_view bytes, const Estudio& estudio) override;
    bool AntesDeGuardar(const Estudio& estudio, const std::string& ruta) override;
    void Reemplaza(const std::string& ruta, const Estudio* enDisco) override;
    Resultado<> Encontrado(const std::string& ruta, const ArchivoEncontrado& enDisco) override;
    Resultado<> Guardado(const Estudio& estudio, const std::string& ruta, std::string_view bytes) override;
    void NoEscrito(const std::string& ruta, const ArchivoEncontrado& enDisco) override;
    void GuardadoFallido(const std::string& ruta, const char* accion, const std::string& porque) override;
    Resultado<> Registra(const std::string& ruta, const char* accion, const Detalles& detalles) override;
    Resultado<> RegistraFirma(const std::string& ruta, const char* accion, const Detalles& detalles,
                              const std::string& estudioSha256) override;

private:
    // Appends `evento` to the trail of the study at `ruta`.
    Resultado<> Anade(const std::string& ruta, EventoAuditoria evento);
    EventoAuditoria Nuevo(const char* accion);
    FinCadena FinDe(const std::string& rutaRegistro);
    // Keeps for the reason box what differs between the study opened from
    // `ruta` (whose bytes have `sha256`) and its trail's last recorded save.
    void ApuntaCambiosFuera(const std::string& ruta, const std::string& sha256, const Estudio& estudio);
    // Records that the save of event `evento` never reached the study at
    // `ruta`, whose bytes are still those with `sha256` (empty: no file).
    Resultado<> AnotaNoCompletado(const std::string& ruta, std::int64_t evento, const std::string& sha256);
    // Keeps `lectura` as what the trail at `rutaRegistro` holds while its
    // size and time are those of `info`; `completa` when its
    // signatures and verdict are known too, not only its end.
    void Recuerda(const std::string& rutaRegistro, LecturaRegistro lectura, bool completa, const QFileInfo& info);
    // The reading kept of the trail of the study at `ruta`, as LecturaConocida
    // (without copying it).
    const LecturaRegistro* Conocida(const std::string& ruta) const;
    // Whether the trail at `rutaRegistro` is still the one remembered.
    bool SigueIgual(const std::string& rutaRegistro) const;

    bool activa_;
    Cuadros& cuadros_;
    DialogoMotivo& motivo_;
    std::function<QWidget*()> padre_;
    std::optional<ContextoAuditoria> contexto_;
    // The study as last opened or saved, and its path: what a save compares with.
    std::optional<Estudio> base_;
    std::string rutaBase_;
    // When the study the next save counts from (as opened, or as found on
    // disk) is not the trail's last recorded version: what differs (empty
    // when the trail cannot tell), for the reason box.
    std::optional<std::vector<CambioCampo>> fueraHallados_;
    // What the last announced save replaced, for when it does not happen.
    struct AntesDelGuardado {
        std::optional<Estudio> base;
        std::string rutaBase;
        std::optional<std::vector<CambioCampo>> fueraHallados;
        std::int64_t evento = 0;
    };
    AntesDelGuardado antesDelGuardado_;
    // What AntesDeGuardar prepared for Guardado.
    const char* accion_ = kAccionGuardado;
    std::vector<CambioCampo> cambios_;
    std::string motivoCambio_;
    // The last trail read or written, while its size and time stay the same:
    // its end always, its verdict and signatures when `completa_`.
    std::string rutaFin_;
    qint64 tamanoFin_ = -1;
    QDateTime modificadoFin_;
    LecturaRegistro conocida_;
    bool completa_ = false;
};
