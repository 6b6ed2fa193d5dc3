#pragma once
// The outcome of an operation that can fail in normal use (a file that cannot
// be read or written, a password refused, a malformed line): its value, or the
// text that says why it failed, ready to be shown to the user. This is the one
// way the program reports such failures; exceptions are kept for what cannot
// happen in normal use.
#include <cassert>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

// Why an operation failed: the text the user reads (Spanish, or the system's
// own words for a system error).
struct Fallo {
    std::string mensaje;
};

// A failure with `mensaje`; converts to any Resultado.
inline Fallo Falla(std::string mensaje) { return Fallo{std::move(mensaje)}; }

template <typename T = void>
class Resultado {
    static_assert(!std::is_same_v<T, Fallo>, "a Resultado holds a value or a Fallo, not a Fallo as value");

public:
    Resultado(T valor) : estado_(std::in_place_index<0>, std::move(valor)) {}
    Resultado(Fallo fallo) : estado_(std::in_place_index<1>, std::move(fallo)) {}

    bool Bien() const { return estado_.index() == 0; }
    explicit operator bool() const { return Bien(); }

    // The value; only for a result that is Bien().
    const T& Valor() const& { return *Puntero(); }
    T& Valor() & { return *Puntero(); }
    T&& Valor() && { return std::move(*Puntero()); }
    const T& operator*() const& { return Valor(); }
    T& operator*() & { return Valor(); }
    const T* operator->() const { return Puntero(); }
    T* operator->() { return Puntero(); }

    // The value, or `otro` when the operation failed.
    T ValorO(T otro) const& { return Bien() ? Valor() : std::move(otro); }

    // Why it failed; empty for a result that is Bien().
    const std::string& Error() const {
        static const std::string kNinguno;
        const Fallo* fallo = std::get_if<1>(&estado_);
        return fallo != nullptr ? fallo->mensaje : kNinguno;
    }

private:
    const T* Puntero() const {
        assert(Bien());
        return std::get_if<0>(&estado_);
    }
    T* Puntero() {
        assert(Bien());
        return std::get_if<0>(&estado_);
    }

    std::variant<T, Fallo> estado_;
};

// The outcome of an operation that gives nothing back but may fail.
template <>
class Resultado<void> {
public:
    Resultado() = default;  // success
    Resultado(Fallo fallo) : fallo_(std::move(fallo)) {}

    bool Bien() const { return !fallo_.has_value(); }
    explicit operator bool() const { return Bien(); }

    const std::string& Error() const {
        static const std::string kNinguno;
        return fallo_ ? fallo_->mensaje : kNinguno;
    }

private:
    std::optional<Fallo> fallo_;
};

// Success of an operation that gives nothing back.
inline Resultado<> Exito() { return {}; }
