import json

def _num(v):
    if isinstance(v, float):
        r = round(v, 4)
        if r == int(r):
            return str(int(r))
        return repr(r)
    return json.dumps(v)

def _inline(v):
    return isinstance(v, list) and all(isinstance(x, (int, float, str)) and not isinstance(x, bool) for x in v) and len(v) <= 4 and all(not isinstance(x, str) for x in v)

def fmt(v, ind=0):
    sp = "  " * ind
    if isinstance(v, dict):
        if not v:
            return "{}"
        # small dicts of scalars on one line
        one = "{ " + ", ".join(json.dumps(k) + ": " + fmt(x, 0) for k, x in v.items()) + " }"
        if "\n" not in one and len(one) + len(sp) <= 84:
            return one
        items = [sp + "  " + json.dumps(k) + ": " + fmt(x, ind + 1) for k, x in v.items()]
        return "{\n" + ",\n".join(items) + "\n" + sp + "}"
    if isinstance(v, list):
        if not v:
            return "[]"
        if _inline(v):
            return "[" + ", ".join(_num(x) for x in v) + "]"
        one = "[" + ", ".join(fmt(x, 0) for x in v) + "]"
        if len(one) + len(sp) <= 84 and "\n" not in one:
            return one
        return "[\n" + ",\n".join(sp + "  " + fmt(x, ind + 1) for x in v) + "\n" + sp + "]"
    if isinstance(v, bool) or v is None:
        return json.dumps(v)
    if isinstance(v, (int, float)):
        return _num(v)
    return json.dumps(v)

def write(path, v):
    with open(path, "w") as f:
        f.write(fmt(v) + "\n")
    json.load(open(path))
