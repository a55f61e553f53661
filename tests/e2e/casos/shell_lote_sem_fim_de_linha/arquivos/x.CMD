abc
{so comentario}
xyz