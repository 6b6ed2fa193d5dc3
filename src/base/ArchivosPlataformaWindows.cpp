#include "base/ArchivosPlataforma.h"

#include "base/ArchivoLectura.h"

#include "base/SistemaArchivos.h"

#include <algorithm>
#include <random>
#include <system_error>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

// On Windows a replacement keeps the file's access rights; only its other
// names would be lost.
bool RenombrarConservaArchivo(const std::filesystem::path& ruta) {
    std::error_code error;
    if (!std::filesystem::exists(ruta, error)) return true;
    const auto enlaces = std::filesystem::hard_link_count(ruta, error);
    return !error && enlaces == 1;
}

// An "add but not delete" share is told by its access list, which is not read
// here: a save there finds out when a rename is refused (GuardadoSeguro).
bool CarpetaSoloAnade(const std::filesystem::path&) { return false; }

// CreaJunto's name: ".NAME." and a random 32-bit number in decimal.
bool NombreHechoJunto(const std::string& junto, const std::string& nombre) {
    const std::string prefijo = "." + junto + ".";
    if (junto.empty() || nombre.size() <= prefijo.size() || nombre.compare(0, prefijo.size(), prefijo) != 0)
        return false;
    const std::string numero = nombre.substr(prefijo.size());
    if (numero.size() > 10 || (numero.size() > 1 && numero.front() == '0') ||
        numero.find_first_not_of("0123456789") != std::string::npos)
        return false;
    return std::stoull(numero) <= 0xFFFFFFFFull;
}

std::intptr_t TomaBloqueoSistema(const std::filesystem::path&, bool& ocupado) {
    ocupado = false;
    return -1;
}

void SueltaBloqueoSistema(std::intptr_t) {}

std::filesystem::path RutaDeArgumento(const std::string& argumento) { return RutaDesdeUtf8(argumento); }

namespace {

std::string TextoErrorWindows(DWORD codigo) { return std::system_category().message(static_cast<int>(codigo)); }

// Opens `ruta` when it is a plain file: what is there is asked first, then
// it is opened without following a link and what was opened asked again (a
// pipe or a device is no disk file). INVALID_HANDLE_VALUE with the text in
// `fallo` when it cannot be.
HANDLE AbreRegular(const std::filesystem::path& ruta, DWORD acceso, DWORD comparte, DWORD disposicion,
                   std::string& fallo) {
    if (fallo = RechazoNoRegular(ruta); !fallo.empty()) return INVALID_HANDLE_VALUE;
    const HANDLE h = CreateFileW(ruta.c_str(), acceso, comparte, nullptr, disposicion,
                                 FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        fallo = TextoErrorWindows(GetLastError());
        return h;
    }
    if (GetFileType(h) == FILE_TYPE_DISK) return h;
    CloseHandle(h);
    fallo = RechazoNoRegular(ruta);
    if (fallo.empty()) fallo = "'" + Utf8DesdeRuta(ruta) + "' no es un archivo";
    return INVALID_HANDLE_VALUE;
}

}  // namespace

Resultado<std::unique_ptr<ArchivoLectura>> ArchivoLectura::Abre(const std::filesystem::path& ruta) {
    std::string fallo;
    const HANDLE h = AbreRegular(ruta, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                 OPEN_EXISTING, fallo);
    if (h == INVALID_HANDLE_VALUE) return Falla(fallo);
    return std::unique_ptr<ArchivoLectura>(new ArchivoLectura(reinterpret_cast<std::intptr_t>(h)));
}

ArchivoLectura::~ArchivoLectura() { CloseHandle(reinterpret_cast<HANDLE>(manejador_)); }

std::size_t ArchivoLectura::Lee(char* destino, std::size_t capacidad) {
    DWORD leidos = 0;
    const DWORD pedir = static_cast<DWORD>(std::min<std::size_t>(capacidad, 1u << 30));
    if (ReadFile(reinterpret_cast<HANDLE>(manejador_), destino, pedir, &leidos, nullptr)) return leidos;
    fallo_ = TextoErrorWindows(GetLastError());
    return 0;
}

// A new file inherits the access list of its folder: in a folder shared by a
// group the trail and the lock beside a study get the access the study got.
void ComparteAcceso(const std::filesystem::path&, const std::filesystem::path&) {}

Resultado<> AnadeAArchivo(const std::filesystem::path& ruta, std::string_view bytes,
                          const std::filesystem::path&) {
    std::string fallo;
    const HANDLE h = AbreRegular(ruta, FILE_APPEND_DATA, FILE_SHARE_READ, OPEN_ALWAYS, fallo);
    if (h == INVALID_HANDLE_VALUE) return Falla(fallo);
    bool bien = true;
    while (bien && !bytes.empty()) {
        DWORD escritos = 0;
        const DWORD pedir = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
        bien = WriteFile(h, bytes.data(), pedir, &escritos, nullptr) && escritos > 0;
        if (bien) bytes.remove_prefix(escritos);
    }
    bien = bien && FlushFileBuffers(h);
    const DWORD error = GetLastError();
    CloseHandle(h);
    if (!bien) return Falla(TextoErrorWindows(error));
    return Exito();
}

namespace {

FalloSistema FalloDe(DWORD codigo) {
    FalloSistema fallo;
    fallo.texto = TextoErrorWindows(codigo);
    if (codigo == ERROR_DISK_FULL || codigo == ERROR_HANDLE_DISK_FULL) fallo.causa = CausaFallo::SinEspacio;
    if (codigo == ERROR_ACCESS_DENIED || codigo == ERROR_WRITE_PROTECT) fallo.causa = CausaFallo::SinPermiso;
    return fallo;
}

bool FallaPaso(FalloSistema& fallo) {
    fallo = FalloDe(GetLastError());
    return false;
}

HANDLE DeManejador(SistemaArchivos::Manejador archivo) { return reinterpret_cast<HANDLE>(archivo); }

SistemaArchivos::Manejador AManejador(HANDLE h) { return reinterpret_cast<SistemaArchivos::Manejador>(h); }

// The Windows forms: FlushFileBuffers for a file's bytes; a file replaced by
// ReplaceFileW (which keeps the replaced file's access rights and attributes)
// or moved by MoveFileExW with MOVEFILE_WRITE_THROUGH, which returns once the
// move is on the disk. Windows has no sync of a folder's names of its own.
class SistemaWindows final : public SistemaArchivos {
public:
    Tipo TipoDe(const Ruta& ruta) override {
        std::error_code error;
        const std::filesystem::file_status estado = std::filesystem::status(ruta, error);
        if (error || !std::filesystem::exists(estado)) return Tipo::Ninguno;
        if (std::filesystem::is_regular_file(estado)) return Tipo::Regular;
        return std::filesystem::is_directory(estado) ? Tipo::Carpeta : Tipo::Otro;
    }

    Ruta Destino(const Ruta& ruta) override { return DestinoDeEnlaces(ruta); }

    bool RenombrarConserva(const Ruta& ruta) override { return RenombrarConservaArchivo(ruta); }

    bool Lee(const Ruta& ruta, std::string& bytes, FalloSistema& fallo) override {
        const HANDLE h = CreateFileW(ruta.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                     OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (h == INVALID_HANDLE_VALUE) return FallaPaso(fallo);
        bytes.clear();
        char bloque[65536];
        for (;;) {
            DWORD leidos = 0;
            if (!ReadFile(h, bloque, sizeof bloque, &leidos, nullptr)) {
                FallaPaso(fallo);
                CloseHandle(h);
                return false;
            }
            if (leidos == 0) break;
            bytes.append(bloque, leidos);
        }
        return CloseHandle(h) || FallaPaso(fallo);
    }

    bool CreaJunto(const Ruta& junto, Ruta& creado, Manejador& archivo, FalloSistema& fallo) override {
        std::random_device azar;
        for (int intento = 0; intento < 100; ++intento) {
            Ruta nombre = CarpetaDe(junto) / (L"." + junto.filename().wstring() + L"." + std::to_wstring(azar()));
            const HANDLE h = CreateFileW(nombre.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                         FILE_ATTRIBUTE_NORMAL, nullptr);
            if (h != INVALID_HANDLE_VALUE) {
                creado = nombre;
                archivo = AManejador(h);
                return true;
            }
            if (GetLastError() != ERROR_FILE_EXISTS) return FallaPaso(fallo);
        }
        return FallaPaso(fallo);
    }

    std::vector<Ruta> HechosJunto(const Ruta& junto) override { return HechosJuntoA(junto); }

    std::optional<std::filesystem::file_time_type> Modificado(const Ruta& ruta) override { return ModificadoEn(ruta); }

    bool Crea(const Ruta& ruta, Manejador& archivo, FalloSistema& fallo) override {
        const HANDLE h =
            CreateFileW(ruta.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (h == INVALID_HANDLE_VALUE) return FallaPaso(fallo);
        archivo = AManejador(h);
        return true;
    }

    bool AbreExistente(const Ruta& ruta, Manejador& archivo, FalloSistema& fallo) override {
        const HANDLE h = CreateFileW(ruta.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                     FILE_ATTRIBUTE_NORMAL, nullptr);
        if (h == INVALID_HANDLE_VALUE) return FallaPaso(fallo);
        archivo = AManejador(h);
        return true;
    }

    bool Escribe(Manejador archivo, std::string_view bytes, FalloSistema& fallo) override {
        while (!bytes.empty()) {
            DWORD escritos = 0;
            const DWORD pedir = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
            if (!WriteFile(DeManejador(archivo), bytes.data(), pedir, &escritos, nullptr)) return FallaPaso(fallo);
            if (escritos == 0) {
                fallo = FalloDe(ERROR_WRITE_FAULT);
                return false;
            }
            bytes.remove_prefix(escritos);
        }
        return true;
    }

    bool Trunca(Manejador archivo, std::uint64_t tamano, FalloSistema& fallo) override {
        LARGE_INTEGER posicion;
        posicion.QuadPart = static_cast<LONGLONG>(tamano);
        return (SetFilePointerEx(DeManejador(archivo), posicion, nullptr, FILE_BEGIN) &&
                SetEndOfFile(DeManejador(archivo))) ||
               FallaPaso(fallo);
    }

    bool Sincroniza(Manejador archivo, FalloSistema& fallo) override {
        return FlushFileBuffers(DeManejador(archivo)) || FallaPaso(fallo);
    }

    bool Cierra(Manejador archivo, FalloSistema& fallo) override {
        return CloseHandle(DeManejador(archivo)) || FallaPaso(fallo);
    }

    // A file with the read-only attribute is never replaced, whatever the
    // rename call would let through: it is refused as Windows refuses a
    // write to it.
    bool Renombra(const Ruta& de, const Ruta& a, FalloSistema& fallo) override {
        const DWORD atributos = GetFileAttributesW(a.c_str());
        if (atributos != INVALID_FILE_ATTRIBUTES && (atributos & FILE_ATTRIBUTE_READONLY) != 0) {
            fallo = FalloDe(ERROR_ACCESS_DENIED);
            return false;
        }
        if (TipoDe(a) == Tipo::Regular &&
            ReplaceFileW(a.c_str(), de.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr))
            return true;
        return MoveFileExW(de.c_str(), a.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) ||
               FallaPaso(fallo);
    }

    bool Borra(const Ruta& ruta, FalloSistema& fallo) override { return DeleteFileW(ruta.c_str()) || FallaPaso(fallo); }

    bool SincronizaCarpeta(const Ruta&, FalloSistema&) override { return true; }

    std::uint64_t EspacioLibre(const Ruta& carpeta) override { return EspacioLibreEn(carpeta); }

    bool SoloAnade(const Ruta& carpeta) override { return CarpetaSoloAnade(carpeta); }
};

}  // namespace

SistemaArchivos& SistemaArchivosDelSistema() {
    static SistemaWindows sistema;  // no state of its own
    return sistema;
}
