#pragma once
// The dialog "Firmar estudio": the signer (the operating-system user running
// the program: login and full name, not editable), the meaning chosen from
// "Elaborado por", "Revisado por" and "Aprobado por", an optional comment and
// the user's own password. Each press of Firmar is one attempt, answered by
// the signing command; the password field is emptied after every attempt.
// After three refused passwords the dialog closes.
#include <QDialog>

#include <functional>
#include <string>
#include <string_view>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

inline constexpr const char* kTituloDialogoFirma = "Firmar estudio";

// One attempt: the meaning and comment chosen.
struct SolicitudFirma {
    std::string significado;
    std::string comentario;
};

enum class ResultadoFirma {
    Firmado,         // the signature is recorded: the dialog closes
    Rechazado,       // refused by a rule (the message says why): the dialog stays
    ClaveRechazada,  // the system refused the password: one failure more
    Error,           // the signature could not be recorded: the dialog closes
};

struct RespuestaFirma {
    ResultadoFirma resultado = ResultadoFirma::Rechazado;
    std::string mensaje;
};

// What the dialog asks the signing command for each attempt. The password
// passed is wiped once the call returns.
using IntentoFirma = std::function<RespuestaFirma(const SolicitudFirma& solicitud, std::string_view clave)>;

class DialogoFirma : public QDialog {
    Q_OBJECT
public:
    DialogoFirma(const std::string& estudio, const std::string& usuario, const std::string& nombre,
                 IntentoFirma intento, QWidget* padre = nullptr);

    // How the dialog ended beyond accepted or rejected.
    int Fallos() const { return fallos_; }
    bool Agotado() const;
    const RespuestaFirma& UltimaRespuesta() const { return ultima_; }

    QLabel* etiquetaDeclaracion;
    QLineEdit* campoUsuario;
    QLineEdit* campoNombre;
    QComboBox* listaSignificado;
    QLineEdit* campoComentario;
    QLineEdit* campoClave;
    QLabel* etiquetaMensaje;
    QPushButton* botonFirmar;
    QPushButton* botonCancelar;

public slots:
    // One attempt with what the fields hold.
    void Firma();

private:
    void Dice(const std::string& mensaje);

    IntentoFirma intento_;
    int fallos_ = 0;
    RespuestaFirma ultima_;
};
