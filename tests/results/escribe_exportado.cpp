// Writes an export the way the windows write theirs, without their dialogs,
// so that a test may run it as another account or on another system: the
// audit viewer's CSV of a few events, or a PNG image, through
// EscribeArchivoExportado.
//
//   escribe_exportado csv|png ARCHIVO [VARIANTE]
//
// VARIANTE (a number, 1 by default) changes the bytes: a CSV of that many
// events, an image of that many bands. On failure the error box's text goes
// to the standard error and the status is 1.
#include "audit/EventoAuditoria.h"
#include "audit/TextosAuditoria.h"
#include "results/ArchivoExportado.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

std::string Csv(int variante) {
    std::vector<EventoAuditoria> eventos;
    for (int i = 1; i <= variante; ++i) {
        EventoAuditoria e;
        e.secuencia = i;
        e.utc = "2026-03-04T10:11:12.345Z";
        e.local = "2026-03-04T11:11:12.345+01:00";
        e.usuario = "analista";
        e.nombreUsuario = "Analista de Calidad";
        e.equipo = "laboratorio";
        e.version = "1.0";
        e.accion = i == 1 ? "creado" : "guardado";
        e.cambios = {{"Dato[1,2] (40 °C, Muestra 2)", "99", std::to_string(100 + i)}};
        e.motivo = "Error de transcripción";
        eventos.push_back(e);
    }
    return ArchivoCsvAuditoria(eventos, '.');
}

std::string Png(int variante) {
    QImage imagen(320, 200, QImage::Format_RGB32);
    imagen.fill(Qt::white);
    for (int banda = 0; banda < variante; ++banda)
        for (int y = 10 * banda; y < 10 * banda + 6 && y < imagen.height(); ++y)
            for (int x = 0; x < imagen.width(); ++x)
                imagen.setPixel(x, y, qRgb((x * 7 + banda * 40) % 256, (y * 3) % 256, 90));
    QByteArray png;
    QBuffer memoria(&png);
    if (!memoria.open(QIODevice::WriteOnly) || !imagen.save(&memoria, "PNG")) return {};
    return png.toStdString();
}

}  // namespace

int main(int argc, char** argv) {
    const std::string tipo = argc >= 3 ? argv[1] : "";
    if (tipo != "csv" && tipo != "png") {
        std::fputs("uso: escribe_exportado csv|png ARCHIVO [VARIANTE]\n", stderr);
        return 2;
    }
    const int variante = argc >= 4 ? std::atoi(argv[3]) : 1;
    const std::string bytes = tipo == "csv" ? Csv(variante) : Png(variante);
    if (bytes.empty()) {
        std::fputs("la imagen no se pudo codificar\n", stderr);
        return 2;
    }
    const Resultado<> escrito = EscribeArchivoExportado(QString::fromLocal8Bit(argv[2]), bytes);
    if (escrito) return 0;
    std::fprintf(stderr, "%s\n", escrito.Error().c_str());
    return 1;
}
