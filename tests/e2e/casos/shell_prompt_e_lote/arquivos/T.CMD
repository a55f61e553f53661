vislist
foo
{comentario
em duas linhas}
dos
batch(outro)

