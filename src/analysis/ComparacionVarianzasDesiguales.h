#pragma once
// Each condition against the initial column when the columns' variances may
// differ: every difference with its own standard error, simultaneous intervals
// and adjusted p-values from the multivariate t whose correlation the unequal
// variances give, with Satterthwaite's degrees of freedom for each comparison
// (Hasler and Hothorn, 2008).
//
// With n replicates in every column, s²₀ the initial column's variance and s²ᵢ
// condition i's:
//   error estándar eᵢ = √((s²₀ + s²ᵢ) / n),  tᵢ = dᵢ / eᵢ,
//   glᵢ = (n − 1)·(s²₀ + s²ᵢ)² / (s⁴₀ + s⁴ᵢ),
//   corr(Tᵢ, Tⱼ) = s²₀ / √((s²₀ + s²ᵢ)(s²₀ + s²ⱼ)).
// The critical value cᵢ is the two-sided quantile of max |Tⱼ| at 1 − alfa under
// the multivariate t with glᵢ degrees of freedom and that correlation; the
// adjusted p-value is P(max |Tⱼ| ≥ |tᵢ|) under the same law; the interval is
// dᵢ ∓ cᵢ·eᵢ.
//
// A comparison whose two columns are both constant (s²₀ = s²ᵢ = 0) has an
// exact difference: no t, degrees of freedom, critical value or p-value, and
// its interval is the difference itself; it takes no part in the maximum of
// the others.
#include <optional>
#include <vector>

struct ComparacionVarianzasDesiguales {
    double diferencia = 0;     // media − media inicial, as given
    double errorEstandar = 0;  // eᵢ
    std::optional<double> gl;            // Satterthwaite's, not rounded
    std::optional<double> t;             // dᵢ / eᵢ
    std::optional<double> valorCritico;  // cᵢ
    double lic = 0, lsc = 0;             // dᵢ ∓ cᵢ·eᵢ (both dᵢ without error)
    std::optional<double> pAjustado;
};

// `varianzas[0]` is the initial column's sample variance and `varianzas[i]`
// condition i's; `diferencias[i − 1]` is condition i's mean less the initial
// mean; `replicas` is n (2..10). Throws std::invalid_argument for sizes that do
// not match, fewer than 1 or more than 20 comparisons, n < 2, a negative or
// non-finite variance or a non-finite difference, or alfa outside (0, 1).
std::vector<ComparacionVarianzasDesiguales> ComparaConVarianzasDesiguales(const std::vector<double>& varianzas,
                                                                         const std::vector<double>& diferencias,
                                                                         int replicas, double alfa);
