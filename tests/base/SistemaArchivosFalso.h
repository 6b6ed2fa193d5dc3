#pragma once
// One folder in memory behind the file-system interface, which records every
// step taken and can make any one of them fail, or cut the power before it.
//
// It keeps what a disk keeps apart: a file's bytes reach the disk when the
// file is synced, and the folder's names (a file made, renamed or removed)
// when the folder is synced. After a power cut the disk holds the names as
// last synced, each with its bytes as last synced; a file written since its
// last sync may hold any mix of old and new bytes, shown as "?".
#include "base/SistemaArchivos.h"

#include <chrono>
#include <map>
#include <set>
#include <string>
#include <vector>

class SistemaArchivosFalso final : public SistemaArchivos {
public:
    // Names of the folder with their bytes.
    using Contenido = std::map<std::string, std::string>;

    static constexpr const char* kIndefinido = "?";

    // The folder where everything lives (paths elsewhere name the same files).
    static Ruta Carpeta() { return Ruta("/lab"); }
    static Ruta En(const std::string& nombre) { return Carpeta() / nombre; }
    // A second folder, the user's own data, whose files are named with it
    // ("/datos/x"), apart from those of the first.
    static Ruta Datos() { return Ruta("/datos"); }

    // A file there already, on the disk, written now.
    void Pon(const std::string& nombre, const std::string& bytes) {
        const int nodo = siguienteNodo_++;
        nodos_[nodo] = {bytes, bytes, ++reloj_};
        nombres_[nombre] = nodo;
        nombresDisco_[nombre] = nodo;
    }

    // The file `nombre` as last written at `hora` (on the folder's clock, which
    // counts each write from 1).
    void Toca(const std::string& nombre, int hora) { nodos_.at(nombres_.at(nombre)).hora = hora; }

    // What the folder holds now (the system's view, before any power cut).
    Contenido Ahora() const { return Vista(nombres_, false); }

    // What the disk holds after a power cut at this moment: the names as last
    // synced, each with its bytes as last synced.
    Contenido TrasCorte() const { return Vista(nombresDisco_, true); }

    // The same with every name as the system had it (a file system may have
    // written the folder by itself): the other end of what a cut may leave.
    Contenido TrasCorteConNombres() const { return Vista(nombres_, true); }

    // Every step taken, in order ("escribe estudio.w06").
    std::vector<std::string> pasos;
    // The steps (from 1) that fail with `fallo`.
    std::set<int> fallan;
    FalloSistema fallo{"Input/output error", CausaFallo::Otra};
    // The step (from 1) before which the power goes: it and every later one
    // do nothing. 0 for none.
    int cortaEn = 0;
    // Files that a rename would take from their owner or other names.
    std::set<std::string> sinRenombrar;
    // Symbolic links: name → target's name.
    std::map<std::string, std::string> enlaces;
    std::uint64_t espacioLibre = 1u << 30;
    // The first folder takes new files but refuses to rename or remove any
    // (append-only); `avisaSoloAnade` whether the system says so.
    bool soloAnade = false;
    // Files the system refuses to read.
    std::set<std::string> ilegibles;
    bool avisaSoloAnade = true;

    // SistemaArchivos
    Tipo TipoDe(const Ruta& ruta) override {
        const std::string nombre = Nombre(Destino(ruta));
        return nombres_.count(nombre) ? Tipo::Regular : Tipo::Ninguno;
    }
    Ruta Destino(const Ruta& ruta) override {
        const auto enlace = enlaces.find(ruta.filename().string());
        return enlace == enlaces.end() ? ruta : Carpeta() / enlace->second;
    }
    bool RenombrarConserva(const Ruta& ruta) override {
        return sinRenombrar.count(ruta.filename().string()) == 0;
    }
    bool Lee(const Ruta& ruta, std::string& bytes, FalloSistema& f) override {
        const std::string nombre = Nombre(ruta);
        if (!Paso("lee " + nombre, f)) return false;
        if (ilegibles.count(nombre) != 0) {
            f = {"Permission denied", CausaFallo::SinPermiso};
            return false;
        }
        const auto it = nombres_.find(nombre);
        if (it == nombres_.end()) return NoExiste(f);
        bytes = nodos_[it->second].datos;
        return true;
    }
    bool CreaJunto(const Ruta& junto, Ruta& creado, Manejador& archivo, FalloSistema& f) override {
        const Ruta ruta = (junto.parent_path() == Datos() ? Datos() : Carpeta()) / ("." + junto.filename().string() + "." + std::to_string(++temporales_));
        const std::string nombre = Nombre(ruta);
        if (!Paso("crea " + nombre, f)) return false;
        creado = ruta;
        archivo = Nuevo(nombre);
        return true;
    }
    // Its own names for CreaJunto's files: ".NAME." and a number.
    std::vector<Ruta> HechosJunto(const Ruta& junto) override {
        const Ruta carpeta = junto.parent_path() == Datos() ? Datos() : Carpeta();
        const std::string prefijo = "." + junto.filename().string() + ".";
        std::vector<Ruta> hechos;
        for (const auto& [nombre, nodo] : nombres_) {
            const Ruta ruta = nombre.front() == '/' ? Ruta(nombre) : Carpeta() / nombre;
            const std::string corto = ruta.filename().string();
            if (ruta.parent_path() == carpeta && corto.size() > prefijo.size() && corto.rfind(prefijo, 0) == 0 &&
                corto.find_first_not_of("0123456789", prefijo.size()) == std::string::npos)
                hechos.push_back(ruta);
        }
        return hechos;
    }
    std::optional<std::filesystem::file_time_type> Modificado(const Ruta& ruta) override {
        const auto it = nombres_.find(Nombre(Destino(ruta)));
        if (it == nombres_.end()) return std::nullopt;
        return std::filesystem::file_time_type(std::chrono::seconds(nodos_.at(it->second).hora));
    }
    bool Crea(const Ruta& ruta, Manejador& archivo, FalloSistema& f) override {
        const std::string nombre = Nombre(ruta);
        if (!Paso("crea " + nombre, f)) return false;
        if (nombres_.count(nombre) != 0) {
            f = {"File exists", CausaFallo::Otra};
            return false;
        }
        archivo = Nuevo(nombre);
        return true;
    }
    bool AbreExistente(const Ruta& ruta, Manejador& archivo, FalloSistema& f) override {
        const std::string nombre = Nombre(ruta);
        if (!Paso("abre " + nombre, f)) return false;
        const auto it = nombres_.find(nombre);
        if (it == nombres_.end()) return NoExiste(f);
        archivo = Abre(nombre, it->second);
        return true;
    }
    bool Escribe(Manejador archivo, std::string_view bytes, FalloSistema& f) override {
        Abierto& a = abiertos_.at(archivo);
        if (!Paso("escribe " + a.nombre, f)) return false;
        std::string& datos = nodos_[a.nodo].datos;
        if (datos.size() < a.posicion + bytes.size()) datos.resize(a.posicion + bytes.size());
        datos.replace(a.posicion, bytes.size(), bytes);
        a.posicion += bytes.size();
        nodos_[a.nodo].hora = ++reloj_;
        return true;
    }
    bool Trunca(Manejador archivo, std::uint64_t tamano, FalloSistema& f) override {
        const Abierto& a = abiertos_.at(archivo);
        if (!Paso("trunca " + a.nombre, f)) return false;
        nodos_[a.nodo].datos.resize(tamano);
        nodos_[a.nodo].hora = ++reloj_;
        return true;
    }
    bool Sincroniza(Manejador archivo, FalloSistema& f) override {
        const Abierto& a = abiertos_.at(archivo);
        if (!Paso("sincroniza " + a.nombre, f)) return false;
        nodos_[a.nodo].disco = nodos_[a.nodo].datos;
        return true;
    }
    bool Cierra(Manejador archivo, FalloSistema& f) override {
        const std::string nombre = abiertos_.at(archivo).nombre;
        abiertos_.erase(archivo);  // closed even when the step fails
        return Paso("cierra " + nombre, f);
    }
    bool Renombra(const Ruta& de, const Ruta& a, FalloSistema& f) override {
        const std::string origen = Nombre(de);
        const std::string nombre = Nombre(a);
        if (!Paso("renombra " + origen + " " + nombre, f)) return false;
        if (Fija(origen) || Fija(nombre)) return NoPermitido(f);
        const auto it = nombres_.find(origen);
        if (it == nombres_.end()) return NoExiste(f);
        nombres_[nombre] = it->second;
        nombres_.erase(origen);
        return true;
    }
    bool Borra(const Ruta& ruta, FalloSistema& f) override {
        const std::string nombre = Nombre(ruta);
        if (!Paso("borra " + nombre, f)) return false;
        if (Fija(nombre)) return NoPermitido(f);
        return nombres_.erase(nombre) == 1 || NoExiste(f);
    }
    bool SincronizaCarpeta(const Ruta&, FalloSistema& f) override {
        if (!Paso("sincroniza la carpeta", f)) return false;
        nombresDisco_ = nombres_;
        return true;
    }
    std::uint64_t EspacioLibre(const Ruta&) override { return espacioLibre; }
    bool SoloAnade(const Ruta& carpeta) override {
        return soloAnade && avisaSoloAnade && carpeta != Datos();
    }

private:
    struct Nodo {
        std::string datos;  // as the system has them
        std::string disco;  // as the disk has them
        int hora = 0;       // when last written, on the folder's clock
    };
    struct Abierto {
        std::string nombre;
        int nodo;
        std::size_t posicion;
    };

    bool Paso(const std::string& paso, FalloSistema& f) {
        pasos.push_back(paso);
        const int numero = static_cast<int>(pasos.size());
        if (cortaEn != 0 && numero >= cortaEn) {
            f = {"sin corriente", CausaFallo::Otra};
            return false;
        }
        if (fallan.count(numero) != 0) {
            f = fallo;
            return false;
        }
        return true;
    }
    // A file's name: the bare name in the first folder, the whole path in the
    // user's data.
    static std::string Nombre(const Ruta& ruta) {
        return ruta.parent_path() == Datos() ? ruta.generic_string() : ruta.filename().string();
    }
    // A name the append-only folder keeps.
    bool Fija(const std::string& nombre) const { return soloAnade && nombre.front() != '/'; }
    static bool NoPermitido(FalloSistema& f) {
        f = {"Operation not permitted", CausaFallo::SinPermiso};
        return false;
    }
    Manejador Nuevo(const std::string& nombre) {
        const int nodo = siguienteNodo_++;
        nodos_[nodo] = {{}, {}, ++reloj_};
        nombres_[nombre] = nodo;
        return Abre(nombre, nodo);
    }
    static bool NoExiste(FalloSistema& f) {
        f = {"No such file or directory", CausaFallo::Otra};
        return false;
    }
    Manejador Abre(const std::string& nombre, int nodo) {
        const Manejador m = ++manejadores_;
        abiertos_[m] = {nombre, nodo, 0};
        return m;
    }
    Contenido Vista(const std::map<std::string, int>& nombres, bool disco) const {
        Contenido c;
        for (const auto& [nombre, nodo] : nombres) {
            const Nodo& n = nodos_.at(nodo);
            c[nombre] = !disco ? n.datos : n.datos == n.disco ? n.disco : kIndefinido;
        }
        return c;
    }

    std::map<int, Nodo> nodos_;
    std::map<std::string, int> nombres_;       // the folder as the system has it
    std::map<std::string, int> nombresDisco_;  // as the disk has it
    std::map<Manejador, Abierto> abiertos_;
    int siguienteNodo_ = 1;
    int temporales_ = 0;
    int reloj_ = 0;
    Manejador manejadores_ = 0;
};
