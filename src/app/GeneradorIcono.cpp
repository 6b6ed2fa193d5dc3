// generador_icono: writes the program's picture as a Windows icon file (.ico)
// holding PNG images of 16 to 256 pixels, for the Windows executable's icon
// resource. Run at development time; the icon it writes is kept with the
// sources, and a test checks that it still matches the picture.
#include "app/Presentacion.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

constexpr int kLados[] = {16, 24, 32, 48, 64, 128, 256};

QByteArray ImagenPng(int lado) {
    QImage imagen(lado, lado, QImage::Format_ARGB32);
    imagen.fill(Qt::transparent);
    QPainter p(&imagen);
    p.setRenderHint(QPainter::Antialiasing);
    // The 373 x 285 design keeps its proportions, centred in the square.
    const qreal alto = lado * 285.0 / 373.0;
    DibujaPresentacion(p, QRectF(0, (lado - alto) / 2, lado, alto));
    p.end();
    QByteArray png;
    QBuffer destino(&png);
    destino.open(QIODevice::WriteOnly);
    imagen.save(&destino, "PNG");
    return png;
}

void Agrega16(QByteArray& b, std::uint16_t v) {
    b.append(static_cast<char>(v & 0xFF));
    b.append(static_cast<char>(v >> 8));
}

void Agrega32(QByteArray& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.append(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// ICONDIR, one ICONDIRENTRY per image, then the PNG images themselves.
QByteArray ArchivoIco() {
    std::vector<QByteArray> imagenes;
    for (const int lado : kLados) imagenes.push_back(ImagenPng(lado));
    QByteArray ico;
    Agrega16(ico, 0);
    Agrega16(ico, 1);
    Agrega16(ico, static_cast<std::uint16_t>(imagenes.size()));
    std::uint32_t desplazamiento = static_cast<std::uint32_t>(6 + 16 * imagenes.size());
    for (std::size_t i = 0; i < imagenes.size(); ++i) {
        const int lado = kLados[i];
        ico.append(static_cast<char>(lado >= 256 ? 0 : lado));  // 0 means 256
        ico.append(static_cast<char>(lado >= 256 ? 0 : lado));
        ico.append('\0');  // no palette
        ico.append('\0');
        Agrega16(ico, 1);   // colour planes
        Agrega16(ico, 32);  // bits per pixel
        Agrega32(ico, static_cast<std::uint32_t>(imagenes[i].size()));
        Agrega32(ico, desplazamiento);
        desplazamiento += static_cast<std::uint32_t>(imagenes[i].size());
    }
    for (const QByteArray& png : imagenes) ico.append(png);
    return ico;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "Uso: generador_icono SALIDA.ico\n");
        return 2;
    }
    QGuiApplication aplicacion(argc, argv);
    QFile salida(QString::fromLocal8Bit(argv[1]));
    const QByteArray ico = ArchivoIco();
    if (!salida.open(QIODevice::WriteOnly) || salida.write(ico) != ico.size()) {
        std::fprintf(stderr, "No se pudo escribir %s\n", argv[1]);
        return 1;
    }
    return 0;
}
