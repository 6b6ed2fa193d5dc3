-- Version 1 of the lab's record server: studies, their saved versions and
-- the events of their trails, kept for ever. Applied by
-- `estabilidad --repositorio crear|actualizar`, inside one transaction,
-- by the role that will own the history (the lab's IT administrator).
--
-- Who and when are the server's: every row takes session_user and
-- clock_timestamp() inside the functions that append, and a client has no
-- way to give them. Nobody updates, deletes or empties the history: the
-- program's roles have no such right, and triggers refuse it even to the
-- tables' owner.

CREATE SCHEMA estabilidad;
REVOKE ALL ON SCHEMA estabilidad FROM PUBLIC;

CREATE TABLE estabilidad.esquema (
    version integer PRIMARY KEY,
    aplicada timestamptz NOT NULL DEFAULT clock_timestamp(),
    aplicada_por text NOT NULL DEFAULT session_user
);

CREATE TABLE estabilidad.estudios (
    id bigint GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
    nombre text NOT NULL UNIQUE,
    creado timestamptz NOT NULL DEFAULT clock_timestamp(),
    creado_por text NOT NULL DEFAULT session_user
);

-- Every saved version of a study, whole, with the version it was based on.
CREATE TABLE estabilidad.versiones (
    estudio bigint NOT NULL REFERENCES estabilidad.estudios (id),
    numero integer NOT NULL CHECK (numero >= 1),
    basada_en integer CHECK (basada_en IS NULL OR basada_en = numero - 1),
    bytes bytea NOT NULL,
    sha256 text NOT NULL,
    guardada timestamptz NOT NULL,
    guardada_por text NOT NULL,
    PRIMARY KEY (estudio, numero)
);

-- The events of each study's trail, chained: `huella` is the SHA-256 of the
-- previous event's `huella` followed by this event's fields (HuellaEvento).
CREATE TABLE estabilidad.eventos (
    estudio bigint NOT NULL REFERENCES estabilidad.estudios (id),
    secuencia bigint NOT NULL CHECK (secuencia >= 1),
    momento timestamptz NOT NULL,
    usuario text NOT NULL,
    equipo text NOT NULL,
    accion text NOT NULL,
    detalles jsonb NOT NULL,
    cambios jsonb NOT NULL,
    motivo text NOT NULL,
    estudio_sha256 text NOT NULL,
    version integer,
    anterior text NOT NULL,
    huella text NOT NULL,
    PRIMARY KEY (estudio, secuencia)
);

-- Room for the signatures the server will take itself (not used yet).
CREATE TABLE estabilidad.firmas (
    estudio bigint NOT NULL REFERENCES estabilidad.estudios (id),
    version integer NOT NULL,
    significado text NOT NULL,
    usuario text NOT NULL,
    momento timestamptz NOT NULL,
    comentario text NOT NULL,
    sha256 text NOT NULL,
    evento bigint NOT NULL,
    PRIMARY KEY (estudio, evento)
);

CREATE FUNCTION estabilidad.huella_evento(e estabilidad.eventos) RETURNS text
LANGUAGE sql STABLE SET search_path = pg_catalog, pg_temp AS $$
    SELECT encode(sha256(convert_to(e.anterior || jsonb_build_object(
        'estudio', e.estudio, 'secuencia', e.secuencia,
        'momento', to_char(e.momento AT TIME ZONE 'UTC', 'YYYY-MM-DD"T"HH24:MI:SS.US"Z"'),
        'usuario', e.usuario, 'equipo', e.equipo, 'accion', e.accion, 'detalles', e.detalles,
        'cambios', e.cambios, 'motivo', e.motivo, 'estudio_sha256', e.estudio_sha256,
        'version', e.version)::text, 'UTF8')), 'hex')
$$;

CREATE FUNCTION estabilidad.rechaza_cambio() RETURNS trigger
LANGUAGE plpgsql SET search_path = pg_catalog, pg_temp AS $$
BEGIN
    RAISE EXCEPTION 'la historia de estabilidad no se modifica ni se borra (% en %)', TG_OP, TG_TABLE_NAME
        USING ERRCODE = 'insufficient_privilege';
END
$$;

DO $$
DECLARE
    tabla text;
BEGIN
    FOREACH tabla IN ARRAY ARRAY['esquema', 'estudios', 'versiones', 'eventos', 'firmas'] LOOP
        EXECUTE format('CREATE TRIGGER no_cambia BEFORE UPDATE OR DELETE ON estabilidad.%I '
                       'FOR EACH ROW EXECUTE FUNCTION estabilidad.rechaza_cambio()', tabla);
        EXECUTE format('CREATE TRIGGER no_vacia BEFORE TRUNCATE ON estabilidad.%I '
                       'FOR EACH STATEMENT EXECUTE FUNCTION estabilidad.rechaza_cambio()', tabla);
    END LOOP;
END
$$;

-- The study's row, made when first named, locked until the transaction ends
-- (one writer at a time on a study's chain and versions).
CREATE FUNCTION estabilidad.estudio_bloqueado(p_nombre text) RETURNS bigint
LANGUAGE plpgsql SET search_path = pg_catalog, pg_temp AS $$
DECLARE
    v_id bigint;
BEGIN
    IF p_nombre IS NULL OR p_nombre = '' THEN
        RAISE EXCEPTION 'falta el nombre del estudio' USING ERRCODE = 'invalid_parameter_value';
    END IF;
    INSERT INTO estabilidad.estudios (nombre) VALUES (p_nombre) ON CONFLICT (nombre) DO NOTHING;
    SELECT id INTO v_id FROM estabilidad.estudios WHERE nombre = p_nombre FOR UPDATE;
    RETURN v_id;
END
$$;

CREATE FUNCTION estabilidad.anade_evento(p_estudio bigint, p_accion text, p_equipo text, p_detalles jsonb,
                                         p_cambios jsonb, p_motivo text, p_sha256 text, p_version integer)
RETURNS bigint
LANGUAGE plpgsql SET search_path = pg_catalog, pg_temp AS $$
DECLARE
    v_ultimo estabilidad.eventos;
    v_nuevo estabilidad.eventos;
BEGIN
    IF p_accion IS NULL OR p_accion = '' THEN
        RAISE EXCEPTION 'falta la acción del evento' USING ERRCODE = 'invalid_parameter_value';
    END IF;
    SELECT * INTO v_ultimo FROM estabilidad.eventos WHERE estudio = p_estudio ORDER BY secuencia DESC LIMIT 1;
    v_nuevo.estudio := p_estudio;
    v_nuevo.secuencia := coalesce(v_ultimo.secuencia, 0) + 1;
    v_nuevo.momento := clock_timestamp();
    v_nuevo.usuario := session_user;
    v_nuevo.equipo := coalesce(p_equipo, '');
    v_nuevo.accion := p_accion;
    v_nuevo.detalles := coalesce(p_detalles, '{}'::jsonb);
    v_nuevo.cambios := coalesce(p_cambios, '[]'::jsonb);
    v_nuevo.motivo := coalesce(p_motivo, '');
    v_nuevo.estudio_sha256 := coalesce(p_sha256, '');
    v_nuevo.version := p_version;
    v_nuevo.anterior := coalesce(v_ultimo.huella, '');
    v_nuevo.huella := estabilidad.huella_evento(v_nuevo);
    INSERT INTO estabilidad.eventos VALUES (v_nuevo.*);
    RETURN v_nuevo.secuencia;
END
$$;

-- Appends an event to the trail of the study named `p_estudio`; its number.
CREATE FUNCTION estabilidad.registra_evento(p_estudio text, p_accion text, p_equipo text, p_detalles jsonb,
                                            p_cambios jsonb, p_motivo text, p_sha256 text)
RETURNS bigint
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
BEGIN
    RETURN estabilidad.anade_evento(estabilidad.estudio_bloqueado(p_estudio), p_accion, p_equipo, p_detalles,
                                    p_cambios, p_motivo, p_sha256, NULL);
END
$$;

-- Keeps a new version of the study, based on version `p_basada_en` (NULL
-- for its first), with its "guardado" event, in one step; refused (SQLSTATE
-- 40001) when that is no longer the study's latest version. Its number.
CREATE FUNCTION estabilidad.guarda_version(p_estudio text, p_basada_en integer, p_bytes bytea, p_equipo text,
                                           p_cambios jsonb, p_motivo text)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
DECLARE
    v_id bigint := estabilidad.estudio_bloqueado(p_estudio);
    v_ultima integer;
    v_numero integer;
    v_sha256 text;
BEGIN
    IF p_bytes IS NULL THEN
        RAISE EXCEPTION 'faltan los bytes del estudio' USING ERRCODE = 'invalid_parameter_value';
    END IF;
    SELECT max(numero) INTO v_ultima FROM estabilidad.versiones WHERE estudio = v_id;
    IF v_ultima IS DISTINCT FROM p_basada_en THEN
        RAISE EXCEPTION 'el estudio % ya va en la versión %, no en la %', p_estudio, coalesce(v_ultima, 0),
            coalesce(p_basada_en, 0) USING ERRCODE = 'serialization_failure';
    END IF;
    v_numero := coalesce(v_ultima, 0) + 1;
    v_sha256 := encode(sha256(p_bytes), 'hex');
    INSERT INTO estabilidad.versiones VALUES (v_id, v_numero, p_basada_en, p_bytes, v_sha256, clock_timestamp(),
                                              session_user);
    PERFORM estabilidad.anade_evento(v_id, 'guardado', p_equipo, '{}'::jsonb, p_cambios, p_motivo, v_sha256,
                                     v_numero);
    RETURN v_numero;
END
$$;

-- The program's roles: analysts append through the two functions and read;
-- the quality unit reads. Neither writes a table directly.
DO $$
BEGIN
    IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = 'estabilidad_analistas') THEN
        CREATE ROLE estabilidad_analistas NOLOGIN;
    END IF;
    IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = 'estabilidad_calidad') THEN
        CREATE ROLE estabilidad_calidad NOLOGIN;
    END IF;
END
$$;

REVOKE ALL ON ALL TABLES IN SCHEMA estabilidad FROM PUBLIC;
REVOKE ALL ON ALL FUNCTIONS IN SCHEMA estabilidad FROM PUBLIC;
GRANT USAGE ON SCHEMA estabilidad TO estabilidad_analistas, estabilidad_calidad;
GRANT SELECT ON ALL TABLES IN SCHEMA estabilidad TO estabilidad_analistas, estabilidad_calidad;
GRANT EXECUTE ON FUNCTION estabilidad.registra_evento(text, text, text, jsonb, jsonb, text, text),
                          estabilidad.guarda_version(text, integer, bytea, text, jsonb, text)
    TO estabilidad_analistas;

