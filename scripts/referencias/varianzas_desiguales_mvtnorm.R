# Reference values for DistribucionMaximoProducto from R's mvtnorm (Genz-Bretz
# quasi-Monte Carlo, integer degrees of freedom only), the procedure of Hasler
# and Hothorn's unequal-variance comparisons: the correlation is the product
# matrix lambda_i lambda_j with lambda_i = sqrt(s0^2 / (s0^2 + si^2)).
# Run: Rscript scripts/referencias/varianzas_desiguales_mvtnorm.R
library(mvtnorm)
set.seed(20081)
algoritmo <- GenzBretz(maxpts = 5e5, abseps = 1e-6, releps = 0)
casos <- list(
  list(nombre = "ratio 1:4",              v = c(1, 4, 1),          df = 4,  t = c(1.5, 2.5, 4)),
  list(nombre = "ratios 1:100, 1:4, 4:1", v = c(1, 100, 4, 0.25),  df = 12, t = c(2.2, 3)),
  list(nombre = "lambda = 1",             v = c(2, 0, 1, 5),       df = 3,  t = c(3, 6)),
  list(nombre = "lambda = 0",             v = c(0, 1, 3),          df = 2,  t = c(4)))
for (caso in casos) {
  v0 <- caso$v[1]; vi <- caso$v[-1]
  l <- sqrt(v0 / (v0 + vi))
  corr <- outer(l, l); diag(corr) <- 1
  k <- length(l)
  q <- qmvt(0.95, tail = "both.tails", df = caso$df, corr = corr, algorithm = algoritmo)
  cat(sprintf("%s: lambdas %s, df = %d, c(0.05) = %.8f\n", caso$nombre,
              paste(sprintf("%.17g", l), collapse = ", "), caso$df, q$quantile))
  for (t in caso$t) {
    p <- pmvt(lower = rep(-t, k), upper = rep(t, k), df = caso$df, corr = corr, algorithm = algoritmo)
    cat(sprintf("  p(|t| = %g) = %.10f (error %.1e)\n", t, 1 - p[1], attr(p, "error")))
  }
}
