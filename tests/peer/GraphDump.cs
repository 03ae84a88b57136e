using System;
using System.Globalization;
using System.Reflection;
using System.Runtime.Serialization;
using System.Text;

namespace UprightPeer
{
    // Describes a live object graph as JSON in the form the C++ tests produce from a decoded stream:
    // objects numbered in depth-first order of first visit, a later visit written as {"ref": n};
    // class objects with their library and every serialized member with its binary type; arrays with
    // their element type; primitives as {"Type": "text"} with floating-point values as their bits.
    public sealed class GraphDump
    {
        private readonly ObjectIDGenerator _ids = new ObjectIDGenerator();
        private readonly StringBuilder _out = new StringBuilder();
        private static readonly Assembly Corlib = typeof(object).Assembly;

        public static string Describe(object root)
        {
            var dump = new GraphDump();
            dump.Value(root);
            return dump._out.ToString();
        }

        private void Value(object value)
        {
            if (value == null)
            {
                _out.Append("null");
                return;
            }
            Type type = value.GetType();
            if (IsPrimitive(type))
            {
                _out.Append("{").Append(Json.Quote(PrimitiveName(type))).Append(":")
                    .Append(Json.Quote(PrimitiveText(value))).Append("}");
                return;
            }
            bool first;
            long id = _ids.GetId(value, out first);
            if (!first)
            {
                _out.Append("{\"ref\":").Append(id).Append("}");
                return;
            }
            _out.Append("{\"id\":").Append(id).Append(",");
            if (value is string)
                _out.Append("\"string\":").Append(Json.Quote((string)value));
            else if (type.IsArray)
                Array((Array)value);
            else
                Class(value, type);
            _out.Append("}");
        }

        private void Array(Array array)
        {
            _out.Append("\"array\":").Append(TypeOf(array.GetType().GetElementType())).Append(",\"elements\":[");
            for (int i = 0; i < array.Length; i++)
            {
                if (i > 0)
                    _out.Append(",");
                Value(array.GetValue(i));
            }
            _out.Append("]");
        }

        private void Class(object value, Type type)
        {
            _out.Append("\"class\":").Append(Json.Quote(type.FullName)).Append(",\"library\":")
                .Append(type.Assembly == Corlib ? "null" : Json.Quote(type.Assembly.FullName)).Append(",\"members\":[");
            MemberInfo[] members = FormatterServices.GetSerializableMembers(type);
            for (int i = 0; i < members.Length; i++)
            {
                var field = (FieldInfo)members[i];
                if (i > 0)
                    _out.Append(",");
                _out.Append("{\"name\":").Append(Json.Quote(field.Name)).Append(",\"type\":")
                    .Append(TypeOf(field.FieldType)).Append(",\"value\":");
                Value(field.GetValue(value));
                _out.Append("}");
            }
            _out.Append("]");
        }

        // The binary type the platform's serializer gives a member or an element of this type.
        private static string TypeOf(Type type)
        {
            if (IsPrimitive(type))
                return "{\"kind\":\"Primitive\",\"primitive\":" + Json.Quote(PrimitiveName(type)) + "}";
            if (type == typeof(string))
                return "{\"kind\":\"String\"}";
            if (type == typeof(object))
                return "{\"kind\":\"Object\"}";
            if (type.IsArray && type.GetArrayRank() == 1)
            {
                Type element = type.GetElementType();
                if (element == typeof(string))
                    return "{\"kind\":\"StringArray\"}";
                if (element == typeof(object))
                    return "{\"kind\":\"ObjectArray\"}";
                if (IsPrimitive(element))
                    return "{\"kind\":\"PrimitiveArray\",\"primitive\":" + Json.Quote(PrimitiveName(element)) + "}";
            }
            if (type.Assembly == Corlib)
                return "{\"kind\":\"SystemClass\",\"name\":" + Json.Quote(type.FullName) + "}";
            return "{\"kind\":\"Class\",\"name\":" + Json.Quote(type.FullName) + ",\"library\":" +
                   Json.Quote(type.Assembly.FullName) + "}";
        }

        private static bool IsPrimitive(Type type)
        {
            return (type.IsPrimitive && type != typeof(IntPtr) && type != typeof(UIntPtr)) ||
                   type == typeof(decimal) || type == typeof(DateTime) || type == typeof(TimeSpan);
        }

        private static string PrimitiveName(Type type)
        {
            return type.Name;
        }

        private static string PrimitiveText(object value)
        {
            if (value is bool)
                return (bool)value ? "true" : "false";
            if (value is float)
                return "0x" + BitConverter.ToInt32(BitConverter.GetBytes((float)value), 0).ToString("X8");
            if (value is double)
                return "0x" + BitConverter.DoubleToInt64Bits((double)value).ToString("X16");
            if (value is char)
                return ((int)(char)value).ToString(CultureInfo.InvariantCulture);
            if (value is TimeSpan)
                return ((TimeSpan)value).Ticks.ToString(CultureInfo.InvariantCulture);
            if (value is DateTime)
            {
                var when = (DateTime)value;
                return ((ulong)when.Ticks | ((ulong)when.Kind << 62)).ToString(CultureInfo.InvariantCulture);
            }
            return ((IFormattable)value).ToString(null, CultureInfo.InvariantCulture);
        }
    }
}
