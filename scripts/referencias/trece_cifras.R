# Reference values for the assumption checks of the extended analysis on
# studies whose values share their 13 leading digits. Shapiro–Wilk on the
# residuals and Brown–Forsythe do not change when a constant is taken from
# every value, so they are computed here on the typed decimals less that
# constant (values near 1, where doubles keep every digit that matters).
#   Rscript scripts/referencias/trece_cifras.R
casos <- list(
  # 1000000000000.1, .2, .3 in each of 3 columns
  uno_dos_tres = list(c(0.1, 0.2, 0.3), c(0.1, 0.2, 0.3), c(0.1, 0.2, 0.3)),
  # 1234567890123.xx, 3 columns of 4
  centesimas = list(c(0.41, 0.47, 0.52, 0.44), c(0.38, 0.45, 0.49, 0.36), c(0.50, 0.42, 0.47, 0.55)),
  # -9876543210987.xxx, 4 columns of 5 (finer than a double's step at 1e13)
  milesimas = list(-c(0.612, 0.655, 0.630, 0.601, 0.644), -c(0.622, 0.611, 0.690, 0.603, 0.641),
                   -c(0.598, 0.671, 0.633, 0.609, 0.650), -c(0.615, 0.617, 0.702, 0.640, 0.625))
)
for (nombre in names(casos)) {
  columnas <- casos[[nombre]]
  residuos <- unlist(lapply(columnas, function(x) x - mean(x)))
  sw <- shapiro.test(residuos)
  z <- unlist(lapply(columnas, function(x) abs(x - median(x))))
  g <- factor(rep(seq_along(columnas), sapply(columnas, length)))
  bf <- anova(lm(z ~ g))
  cat(sprintf("%s: W = %.10f p = %.10g  BF F = %.10g p = %.10g\n", nombre, sw$statistic, sw$p.value,
              bf[["F value"]][1], bf[["Pr(>F)"]][1]))
}
