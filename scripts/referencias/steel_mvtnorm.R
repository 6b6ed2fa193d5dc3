# Cross-check of the large-sample tail of Steel's test with mvtnorm:
# 1 - P(max |Zj| <= c) for k standard normals with correlation n/(2n + 1),
# by Miwa's algorithm for k <= 3 and Genz-Bretz (error about 1e-9) beyond.
# The c are |z| of cases that steel_normal.py prints.
#
#   Rscript scripts/referencias/steel_mvtnorm.R
library(mvtnorm)
cola <- function(c, k, n) {
  rho <- n / (2 * n + 1)
  corr <- matrix(rho, k, k); diag(corr) <- 1
  algoritmo <- if (k <= 3) Miwa(steps = 4096, checkCorr = FALSE) else GenzBretz(maxpts = 2e7, abseps = 1e-10)
  set.seed(1)
  1 - pmvnorm(lower = rep(-c, k), upper = rep(c, k), corr = corr, algorithm = algoritmo)[1]
}
casos <- list(
  list(k = 3, n = 10, c = c(3.5528660462867359, 0.75592894601845445, 3.0993086786756633)),
  list(k = 10, n = 10, c = c(3.0993086786756633, 3.401680257083045, 3.7796447300922723, 3.5528660462867359)),
  list(k = 10, n = 3, c = c(0.22140372138502382, 1.5275252316519467, 1.7712297710801906)),
  list(k = 20, n = 4, c = c(2.3232714782060626, 2.1780670108181837, 0.74417569723448399)))
for (caso in casos)
  for (c in caso$c)
    cat(sprintf("k=%d n=%d c=%.17g p=%.15g\n", caso$k, caso$n, c, cola(c, caso$k, caso$n)))
